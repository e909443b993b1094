/*
 * Maps an elapsed fraction to progress, cutting off input at or beyond either end before any curve
 * runs.
 */
#include "platform/tween/ease.h"

#include <cmath>

namespace platform {

float Evaluate(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        // Halfway this gives 1 - 2^-5 = 0.96875; near t = 1 it only approaches 0.999, so the check
        // above supplies the exact 1.
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::Linear: return t;
        case Ease::OutBack: {
            // The usual overshoot constant: about 10 % past the end.
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutSine: return 0.5f - 0.5f * std::cos(3.14159265358979f * t);
    }
    return t;
}

}  // namespace platform
