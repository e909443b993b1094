// Easing curves of tweens: t is the elapsed fraction in [0, 1], the result the progress.
#pragma once

namespace platform {

enum class Ease { OutExpo, InQuint, Linear };

float Evaluate(Ease ease, float t);

}  // namespace platform
