#include "cli/json.h"

#include <charconv>
#include <cmath>

#include "primitives/utf8.h"

namespace daxie::cli {

void appendJsonString(std::string& out, std::string_view utf8) {
    constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t at = 0; at < utf8.size();) {
        const char c = utf8[at];
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::size_t length = utf8SequenceLength(static_cast<unsigned char>(c));
            const std::string_view sequence = utf8.substr(at, length == 0 ? 1 : length);
            const bool valid = length != 0 && sequence.size() == length && isValidUtf8(sequence);
            out += valid ? sequence : std::string_view("\xEF\xBF\xBD");  // U+FFFD
            at += valid ? length : 1;
            continue;
        }
        ++at;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    out += "\\u00";
                    out += kHex[static_cast<unsigned char>(c) >> 4];
                    out += kHex[static_cast<unsigned char>(c) & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void appendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace daxie::cli
