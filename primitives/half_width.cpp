#include "primitives/half_width.h"

namespace daxie {

std::optional<char> foldUnit(unsigned char lead, unsigned char trail) {
    // Row A3 holds the 94 printable ASCII characters in ASCII order, ￥ and ￣
    // included (they become $ and ~).
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) return static_cast<char>(trail - 0x80);
    if (lead == 0xA1) {
        switch (trail) {
            case 0xA1:
                return ' ';  // ideographic space
            case 0xAB:
                return '~';  // ～
            case 0xEE:       // ☆
            case 0xEF:
                return '*';  // ★
            default:
                break;
        }
    }
    return std::nullopt;
}

GbkText toHalfWidth(std::string_view text) {
    GbkText out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            continue;
        }
        if (i + 1 == text.size()) break;  // a lead byte without its trail byte is dropped
        const auto trail = static_cast<unsigned char>(text[++i]);
        if (const auto folded = foldUnit(lead, trail)) {
            out += *folded;
        } else {
            out += static_cast<char>(lead);
            out += static_cast<char>(trail);
        }
    }
    return out;
}

}  // namespace daxie
