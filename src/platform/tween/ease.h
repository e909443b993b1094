// Easing curves of tweens: t is the elapsed fraction in [0, 1], the result the progress.
#pragma once

namespace platform {

// OutBack overshoots past 1 (to about 1.1 near t = 0.6) before it settles, for things that pop in.
enum class Ease { OutExpo, InQuint, Linear, OutBack, InOutSine };

float Evaluate(Ease ease, float t);

}  // namespace platform
