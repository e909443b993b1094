#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/services/preference_store.h"
#include "services_test_support.h"

using platform::PreferenceStore;
using services_test::LogCapture;
using services_test::TempFolder;

namespace {

// A child that writes 1, 2, 3, … (continuing from the stored value) and reports each value on
// the pipe only after SetInt returned. Never returns.
[[noreturn]] void WriteForever(const std::string& folder, int reportFd) {
    try {
        PreferenceStore store(folder);
        for (int32_t value = store.GetInt("level", 0) + 1;; ++value) {
            store.SetInt("level", value);
            store.SetString("note", "level " + std::to_string(value));
            if (::write(reportFd, &value, sizeof value) != ssize_t(sizeof value)) ::_exit(2);
        }
    } catch (...) {
        ::_exit(3);
    }
}

}  // namespace

TEST(PreferenceStoreProcesses, KilledWriterLeavesOneOfTheWrittenValues) {
    TempFolder folder;
    LogCapture log;
    int32_t lastSeen = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            WriteForever(folder.Str(), fds[1]);
        }
        ::close(fds[1]);

        // Let it get going, then kill it at a different moment of its loop each round.
        int32_t reported = lastSeen;
        const int32_t killAfter = lastSeen + 5 + round * 3;
        while (reported < killAfter && ::read(fds[0], &reported, sizeof reported) == ssize_t(sizeof reported)) {
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300 * round));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        // Values it reported before it died are still in the pipe.
        int32_t value;
        while (::read(fds[0], &value, sizeof value) == ssize_t(sizeof value)) reported = value;
        ::close(fds[0]);

        PreferenceStore store(folder.Str());
        const int32_t stored = store.GetInt("level", -1);
        // Every reported write is kept; the one in flight at the kill may or may not be.
        EXPECT_TRUE(stored == reported || stored == reported + 1) << "stored " << stored << ", reported " << reported;
        const std::string note = store.GetString("note", "");
        EXPECT_TRUE(note == "level " + std::to_string(stored) ||
                    (stored == reported + 1 && note == "level " + std::to_string(reported)))
            << note << " with level " << stored;
        lastSeen = stored;
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST(PreferenceStoreProcesses, TwoWritersOnOneFolderBothSucceed) {
    TempFolder folder;
    { PreferenceStore create(folder.Str()); }
    auto writer = [&](const std::string& own, int32_t base) {
        return [&folder, own, base]() -> std::string {
            PreferenceStore store(folder.Str());
            for (int32_t i = 1; i <= 100; ++i) {
                store.SetInt(own, i);
                store.SetInt("shared", base + i);
            }
            return "done";
        };
    };
    // Side by side, so their writes contend for the lock.
    services_test::ChildResult a, b;
    std::thread first([&] { a = services_test::RunInChild(writer("a", 1000)); });
    std::thread second([&] { b = services_test::RunInChild(writer("b", 2000)); });
    first.join();
    second.join();
    EXPECT_EQ(a.Report, "done");
    EXPECT_EQ(b.Report, "done");

    LogCapture log;
    PreferenceStore store(folder.Str());
    EXPECT_EQ(store.GetInt("a", 0), 100);
    EXPECT_EQ(store.GetInt("b", 0), 100);
    const int32_t shared = store.GetInt("shared", 0);
    EXPECT_TRUE(shared == 1100 || shared == 2100) << shared;
    EXPECT_TRUE(log.Errors().empty());
}
