// TouchOperation: InputHelper's callback type, given the world point under the pointer.
#pragma once

#include <functional>

#include "platform/core/math.h"

namespace ballorder {

using TouchOperation = std::function<void(platform::Vec3 position)>;

}  // namespace ballorder
