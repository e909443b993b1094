// A throw-away assets folder for scene tests: write scene files into it, then point a Runtime at it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace testsupport {

class TempAssets {
public:
    TempAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ballorder-test-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        std::filesystem::create_directories(folder / "scenes");
    }
    ~TempAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void WriteScene(const std::string& name, const std::string& json) const {
        std::ofstream(folder / "scenes" / (name + ".json")) << json;
    }
    std::string Path() const { return folder.string(); }
    std::string ScenePath(const std::string& name) const { return (folder / "scenes" / (name + ".json")).string(); }

private:
    std::filesystem::path folder;
};

}  // namespace testsupport
