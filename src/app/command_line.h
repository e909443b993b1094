// The `ballorder` command line: flags, their values, and the usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ballorder {

enum class DisplayMode { Auto, Headless, Offscreen, Window };

// What rendering spends on looks: shadows and smooth edges, shadows only, or neither.
enum class Effects { All, Shadows, None };

struct CommandLine {
    DisplayMode Mode = DisplayMode::Auto;
    bool Autoplay = false;
    std::optional<int32_t> Levels;
    std::optional<int64_t> Frames;
    uint64_t Seed = 1;
    std::string DataDir;
    std::string Assets;
    std::string Screenshot;
    std::string Trace;
    int Width = 540;
    int Height = 960;
    Effects Looks = Effects::All;
    bool Help = false;
    bool Version = false;
};

// Bad arguments: the message says which and why.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
const char* Usage();

}  // namespace ballorder
