#include "platform/tween/ease.h"

#include <cmath>

namespace platform {

float Evaluate(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::Linear: return t;
    }
    return t;
}

}  // namespace platform
