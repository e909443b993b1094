#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/backend/recording_url_opener.h"
#include "platform/sdl/sdl_url_opener.h"
#include "support/temp_folder.h"

using testsupport::TempFolder;

namespace {

// Puts a fake xdg-open first on PATH for the test's duration; it writes its first argument to a file.
class FakeXdgOpen {
public:
    explicit FakeXdgOpen(const TempFolder& folder) : record(folder.File("opened-url")) {
        const std::string script = folder.File("xdg-open");
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record << ".part' && mv '" << record
                              << ".part' '" << record << "'\n";
        ::chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        ::setenv("PATH", (folder.Str() + ":" + oldPath).c_str(), 1);
    }
    ~FakeXdgOpen() { ::setenv("PATH", oldPath.c_str(), 1); }

    // SDL does not wait for xdg-open, so the record may take a moment to appear.
    std::optional<std::string> WaitForUrl() const {
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(record, std::ios::binary);
            if (in) return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

private:
    std::string record;
    std::string oldPath;
};

}  // namespace

TEST(SdlUrlOpener, HandsTheUrlOverUnchangedWithoutAShell) {
    TempFolder folder;
    FakeXdgOpen xdgOpen(folder);
    // A shell would expand, split or choke on any of these.
    const std::string url = "market://details?id=org.ballorder.game&a=$(echo x) `id` ; 'q' \"dq\" *";
    EXPECT_TRUE(platform::SdlUrlOpener().OpenUrl(url));
    std::optional<std::string> opened = xdgOpen.WaitForUrl();
    ASSERT_TRUE(opened.has_value()) << "xdg-open was not run";
    EXPECT_EQ(*opened, url);
}

TEST(RecordingUrlOpener, RecordsInsteadOfOpening) {
    platform::RecordingUrlOpener opener;
    platform::UrlOpener& asInterface = opener;
    EXPECT_TRUE(asInterface.OpenUrl("market://details?id=a"));
    opener.SetResult(false);
    EXPECT_FALSE(asInterface.OpenUrl("https://example.org/?q=1"));
    EXPECT_EQ(opener.Urls(), (std::vector<std::string>{"market://details?id=a", "https://example.org/?q=1"}));
}
