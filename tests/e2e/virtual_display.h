// An X server of its own (Xvfb) on a display it picks, for tests that run the game in a real
// window; gone (with its lock files) when the object goes.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "support/child_process.h"
#include "support/temp_assets.h"

namespace testsupport {

class VirtualDisplay {
public:
    // screen: Xvfb's "WIDTHxHEIGHTxDEPTH". Empty Name() when it could not start; Problem() says why.
    explicit VirtualDisplay(const std::string& xvfb, const std::string& screen = "1080x1920x24") {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            problem = "no pipe for -displayfd";
            return;
        }
        ChildOptions options;
        options.StderrPath = log.Path() + "/xvfb.log";
        options.PassFd = fds[1];
        try {
            server = std::make_unique<ChildProcess>(
                xvfb, std::vector<std::string>{"-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
                options);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        close(fds[1]);
        // Xvfb writes the display number once it accepts clients; end of file means it died.
        std::string number;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        pollfd readable{fds[0], POLLIN, 0};
        char c = 0;
        while (server && std::chrono::steady_clock::now() < deadline && poll(&readable, 1, 200) >= 0) {
            if (!(readable.revents & (POLLIN | POLLHUP))) continue;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty() && c == '\n') {
            name = ":" + number;
        } else if (problem.empty()) {
            std::ifstream in(log.Path() + "/xvfb.log");
            std::stringstream text;
            text << in.rdbuf();
            problem = "Xvfb gave no display number; its log: " + text.str();
        }
    }
    ~VirtualDisplay() {
        if (server) server->Terminate(std::chrono::seconds(3));
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& Name() const { return name; }
    const std::string& Problem() const { return problem; }

private:
    TempAssets log;
    std::unique_ptr<ChildProcess> server;
    std::string name, problem;
};

}  // namespace testsupport
