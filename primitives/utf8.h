#pragma once

// UTF-8 as the program meets it: in the source of its literals (at compile
// time) and at the boundaries where text comes in from outside.

#include <cstddef>
#include <string_view>

namespace daxie {

// The length of the sequence that the byte starts: 1 for ASCII, 2 to 4 for a
// lead byte, 0 for a byte that starts none (a continuation byte, F8 to FF).
constexpr std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// The code point of one whole sequence, as its lead byte gives its length.
constexpr char32_t utf8CodePoint(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    char32_t cp = sequence.size() == 1   ? lead
                  : sequence.size() == 2 ? lead & 0x1Fu
                  : sequence.size() == 3 ? lead & 0x0Fu
                                         : lead & 0x07u;
    for (std::size_t k = 1; k < sequence.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(sequence[k]) & 0x3Fu);
    return cp;
}

// The length of the well-formed sequence that starts the (non-empty) bytes,
// or 0 when none does: no overlong form, no surrogate, nothing above
// U+10FFFF, nothing cut short.
constexpr std::size_t validUtf8SequenceAt(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return 1;
    if (lead < 0xC2 || lead > 0xF4) return 0;  // continuation byte, overlong lead, beyond U+10FFFF
    const std::size_t length = utf8SequenceLength(lead);
    if (length > bytes.size()) return 0;
    const auto second = static_cast<unsigned char>(bytes[1]);
    // The second byte's range rules out overlong forms, surrogates and code
    // points above U+10FFFF.
    const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((static_cast<unsigned char>(bytes[k]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// Whether the bytes are well-formed UTF-8 throughout.
constexpr bool isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = validUtf8SequenceAt(bytes.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace daxie
