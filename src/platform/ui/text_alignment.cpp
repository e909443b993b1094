/*
 * Turns a scene file's alignment value into a TextAlignment, taking the word or the enum's number
 * and sending anything else to the context's Fail.
 */
#include "platform/ui/text_alignment.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/bind_context.h"

namespace platform {

void ReadValue(const nlohmann::json& value, TextAlignment& out, const BindContext& context) {
    if (value.is_string()) {
        std::string name = value.get<std::string>();
        if (name == "left") out = TextAlignment::Left;
        else if (name == "center") out = TextAlignment::Center;
        else if (name == "right") out = TextAlignment::Right;
        else context.Fail("expected \"left\", \"center\" or \"right\", got \"" + name + "\"");
        return;
    }
    // The JSON library counts 1.0 as a float, not an integer, so it skips this branch and ends at
    // the last Fail.
    if (value.is_number_integer()) {
        int64_t raw = value.get<int64_t>();
        if (raw < 0 || raw > 2) context.Fail("expected an alignment 0, 1 or 2, got " + value.dump());
        out = static_cast<TextAlignment>(raw);
        return;
    }
    context.Fail("expected an alignment \"left\", \"center\" or \"right\", got " + value.dump());
}

}  // namespace platform
