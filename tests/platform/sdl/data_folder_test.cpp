/*
 * Points XDG_DATA_HOME at a temporary folder, then checks that the path handed out lies below it,
 * ends in a separator and already exists as a directory. The variable is set before the source is
 * constructed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/sdl_data_folder.h"
#include "support/temp_folder.h"

namespace {

// Points XDG_DATA_HOME somewhere else for the test's duration.
class DataHome {
public:
    explicit DataHome(const std::string& folder) {
        const char* old = std::getenv("XDG_DATA_HOME");
        // Copied at once, because the setenv below may invalidate the pointer getenv returned.
        if (old) previous = old;
        had = old != nullptr;
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~DataHome() {
        if (had) ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
    }

private:
    std::string previous;
    // Tells an unset variable from one set to an empty string, so that the destructor can restore
    // either state.
    bool had = false;
};

TEST(SdlDataFolder, IsTheGamesFolderUnderTheUsersDataHomeCreatedAndEndingInASeparator) {
    testsupport::TempFolder home;
    DataHome data(home.Str());
    const platform::SdlDataFolder source;
    const platform::DataFolder& folder = source;
    const std::string path = folder.Path();
    EXPECT_EQ(path, home.Str() + "/BallOrder/ballorder/");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
