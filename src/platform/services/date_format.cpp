/*
 * Expands a date pattern in one pass from left to right: where a field's token matches, its padded
 * value is appended and the token skipped; otherwise one character is copied.
 */
#include "platform/services/date_format.h"

#include <array>

namespace platform {
namespace {

// Pads but never cuts: 7 at width 2 gives "07", 12024 at width 4 stays whole. The sign is not
// counted in the width, so -5 at width 2 gives "-05".
void AppendPadded(std::string& out, int value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    for (int i = int(digits.size()); i < width; ++i) out += '0';
    out += digits;
}

}  // namespace

std::string FormatDateTime(const LocalDateTime& dateTime, std::string_view pattern) {
    struct Field {
        std::string_view token;
        int value;
    };
    const std::array<Field, 6> fields{{{"yyyy", dateTime.Year},
                                       {"MM", dateTime.Month},
                                       {"dd", dateTime.Day},
                                       {"HH", dateTime.Hour},
                                       {"mm", dateTime.Minute},
                                       {"ss", dateTime.Second}}};
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        bool matched = false;
        for (const Field& field : fields) {
            // Case matters, which keeps MM (month) apart from mm (minute). substr stops at the
            // pattern's end, so a lone last "d" matches nothing and is copied.
            if (pattern.substr(at, field.token.size()) == field.token) {
                AppendPadded(out, field.value, int(field.token.size()));
                at += field.token.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += pattern[at++];
    }
    return out;
}

}  // namespace platform
