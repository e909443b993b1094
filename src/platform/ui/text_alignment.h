// Horizontal alignment of a label's text inside its rectangle; scene files write "left",
// "center" or "right" (or 0, 1, 2).
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {

class BindContext;

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

void ReadValue(const nlohmann::json& value, TextAlignment& out, const BindContext& context);

}  // namespace platform
