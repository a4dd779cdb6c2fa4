/*
 * Writes JSON values into an output string. Strings copy runs of printable ASCII and whole valid
 * UTF-8 sequences in one append. Between runs they escape quotes, backslashes and controls, and
 * turn each byte that is not UTF-8 into U+FFFD. Numbers are written in their shortest form, and
 * non-finite values as null.
 */
#include "cli/json.h"

#include <charconv>
#include <cmath>

#include "primitives/utf8.h"

namespace daxie::cli {

void appendJsonString(std::string& out, std::string_view utf8) {
    constexpr char kHex[] = "0123456789abcdef";
    // Runs of text that JSON takes as it is (printable ASCII, whole UTF-8
    // characters) go over in one piece; between them, an escape or U+FFFD
    // for a byte that is not UTF-8.
    out += '"';
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t run = at;
        while (run < utf8.size()) {
            const auto c = static_cast<unsigned char>(utf8[run]);
            // Printable ASCII other than the quote and the backslash goes over unchanged.
            if (c >= 0x20 && c != '"' && c != '\\' && c < 0x7F) {
                ++run;
            } else if (const std::size_t length = c >= 0x80 ? validUtf8SequenceAt(utf8.substr(run)) : 0) {
                run += length;
            } else {
                break;
            }
        }
        out.append(utf8, at, run - at);
        // The whole text was one run, so nothing is left to escape.
        if (run == utf8.size()) break;
        at = run;
        const auto c = static_cast<unsigned char>(utf8[at]);
        // Each stray byte gives its own U+FFFD, so two bad bytes give two replacement characters.
        if (c >= 0x80) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            ++at;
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
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    out += '"';
}

void appendJsonNumber(std::string& out, double value) {
    // Non-finite values are written as null, so the output stays valid JSON.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char digits[32];
    // to_chars without a format gives the shortest text that reads back as the same double, which
    // fits in 32 bytes.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace daxie::cli
