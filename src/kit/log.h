// Log: the kit's two-level logging, handed to the engine's log with the text unchanged (no
// prefix, tag or time stamp).
#pragma once

#include <string_view>

namespace ballorder {

class Log {
public:
    Log() = delete;
    static void i(std::string_view str);  // information
    static void e(std::string_view str);  // error
};

}  // namespace ballorder
