// A throw-away assets folder for scene tests: write scene files into it, then point a Runtime at it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace testsupport {

class TempAssets {
public:
    TempAssets() { std::filesystem::create_directories(folder.Path() / "scenes"); }

    void WriteScene(const std::string& name, const std::string& json) const {
        std::ofstream(folder.Path() / "scenes" / (name + ".json")) << json;
    }
    std::string Path() const { return folder.Str(); }
    std::string ScenePath(const std::string& name) const { return (folder.Path() / "scenes" / (name + ".json")).string(); }

private:
    TempFolder folder;
};

}  // namespace testsupport
