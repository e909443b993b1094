// A seedable random source (xoshiro128**), the same sequence for the same seed on every machine.
#pragma once

#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextUInt();
    // An integer in [min, maxExclusive); min when the range is empty.
    int32_t Range(int32_t min, int32_t maxExclusive);
    // A float in [min, max], both ends included.
    float Range(float min, float max);

private:
    uint32_t state[4] = {};
};

}  // namespace platform
