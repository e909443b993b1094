// Level numbers one step up or down, held at the limits of a 32-bit integer instead of wrapping.
#pragma once

#include <cstdint>
#include <limits>

namespace ballorder {

constexpr int32_t LevelAfter(int32_t level) {
    return level == std::numeric_limits<int32_t>::max() ? level : level + 1;
}

constexpr int32_t LevelBefore(int32_t level) {
    return level == std::numeric_limits<int32_t>::min() ? level : level - 1;
}

}  // namespace ballorder
