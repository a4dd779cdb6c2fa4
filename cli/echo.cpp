/*
 * Makes an input harmless to show in a terminal. harmlessUpTo walks the text one character at a
 * time in the terminal's encoding. It escapes bytes that start no valid character, control
 * characters and, in UTF-8, the direction controls, and copies everything else whole. echoed stops
 * after 64 characters and marks the cut with an ellipsis; harmless never cuts.
 */
#include "cli/echo.h"

#include "primitives/utf8.h"

namespace daxie::cli {
namespace {

// Counted in characters, not bytes; an escaped invalid byte counts as one character.
constexpr std::size_t kLongestEcho = 64;  // characters

void appendEscape(std::string& out, char kind, char32_t value, int digits) {
    constexpr char kHex[] = "0123456789abcdef";
    out += '\\';
    out += kind;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

bool isDirectionControl(char32_t c) {
    return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The length of the character at the start of the text, or 0 for a byte
// that starts none in the encoding.
std::size_t characterLength(std::string_view text, Encoding encoding) {
    // The caller never passes empty text; its loop runs only while bytes remain.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    if (encoding == Encoding::gbk) {
        // In GBK, 0x80 and 0xFF never lead, and a trail byte must be at least 0x40 and neither
        // 0x7F nor 0xFF; a lead byte at the end of the text has no trail, so it gives 0.
        if (lead == 0x80 || lead == 0xFF || text.size() < 2) return 0;
        const auto trail = static_cast<unsigned char>(text[1]);
        return trail >= 0x40 && trail != 0x7F && trail != 0xFF ? 2 : 0;
    }
    const std::size_t length = utf8SequenceLength(lead);
    // For UTF-8, the whole sequence must fit in the text and be valid, otherwise 0.
    return length != 0 && length <= text.size() && isValidUtf8(text.substr(0, length)) ? length : 0;
}

// The text made harmless, up to its first `longest` characters.
std::string harmlessUpTo(std::string_view input, Encoding encoding, std::size_t longest) {
    std::string out;
    std::size_t characters = 0;
    std::size_t at = 0;
    for (; at < input.size() && characters < longest; ++characters) {
        const std::size_t length = characterLength(input.substr(at), encoding);
        const auto lead = static_cast<unsigned char>(input[at]);
        // Only the one bad byte is escaped and skipped, so the walk resumes at the next byte.
        if (length == 0) {
            appendEscape(out, 'x', lead, 2);
            ++at;
            continue;
        }
        const std::string_view character = input.substr(at, length);
        at += length;
        // In GBK only the lead byte is tested, since only single bytes below 0x80 can be controls;
        // the C1 range is checked for UTF-8 alone because bytes 0x81 to 0x9F lead GBK characters.
        const char32_t c = encoding == Encoding::utf8 ? utf8CodePoint(character) : lead;
        if (c < 0x20 || c == 0x7F || (encoding == Encoding::utf8 && c >= 0x80 && c < 0xA0)) {
            appendEscape(out, 'x', c, 2);
        } else if (encoding == Encoding::utf8 && isDirectionControl(c)) {
            appendEscape(out, 'u', c, 4);
        } else {
            out += character;
        }
    }
    // The ellipsis is added only when bytes remain after the limit, written in the output's own
    // encoding.
    if (at < input.size()) out += encoding == Encoding::utf8 ? "\xE2\x80\xA6" : "\xA1\xAD";  // …
    return out;
}

}  // namespace

std::string harmless(std::string_view text, Encoding encoding) {
    // npos as the limit means the loop never stops for the count.
    return harmlessUpTo(text, encoding, std::string_view::npos);
}

std::string echoed(std::string_view input, Encoding encoding) { return harmlessUpTo(input, encoding, kLongestEcho); }

}  // namespace daxie::cli
