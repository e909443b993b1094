#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Canvas::ScaleFactor(const Screen& screen) const {
    if (screen.Width <= 0 || screen.Height <= 0 || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    // Blending in log space keeps a 2x wider screen and a 2x taller one symmetric.
    float logWidth = std::log2(static_cast<float>(screen.Width) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(screen.Height) / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace platform
