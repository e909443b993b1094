/*
 * Expands a 64-bit seed into four state words and steps them to give 32-bit draws, from which both
 * ranges are derived. Each draw changes the state, so the order of calls decides the values.
 */
#include "platform/core/random.h"

namespace platform {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    // The two calls mix different values of x, and SplitMix maps different inputs to different
    // outputs, so a and b cannot both be zero; an all-zero state would yield zeros forever.
    uint64_t a = SplitMix(x);
    uint64_t b = SplitMix(x);
    state[0] = static_cast<uint32_t>(a);
    state[1] = static_cast<uint32_t>(a >> 32);
    state[2] = static_cast<uint32_t>(b);
    state[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextUInt() {
    uint32_t result = RotateLeft(state[1] * 5u, 7) * 9u;
    uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 11);
    return result;
}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    // For Range(1, 7) span is 6 and limit is 4294967292, so the top four draws are thrown away; a
    // draw of 13 gives 1 + 13 % 6 = 2.
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps reach both ends.
    float unit = static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1u);
    return min + (max - min) * unit;
}

}  // namespace platform
