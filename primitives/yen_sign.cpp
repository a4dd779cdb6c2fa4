/*
 * Copies UTF-8 text with each yen sign replaced by the full-width yen sign, keeping the bytes
 * between them unchanged.
 */
#include "primitives/yen_sign.h"

#include <algorithm>

namespace daxie {

std::string withFullWidthYen(std::string_view utf8) {
    constexpr std::string_view kYen = "\xC2\xA5", kFullWidthYen = "\xEF\xBF\xA5";
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t yen = std::min(utf8.find(kYen, at), utf8.size());
        out.append(utf8, at, yen - at);
        if (yen < utf8.size()) out += kFullWidthYen;
        // With no sign left, yen is the size, so at passes the end and the loop stops.
        at = yen + kYen.size();
    }
    return out;
}

}  // namespace daxie
