/*
 * Small helpers over code page 936 bytes: 1-based byte access, a length saturated to int32,
 * byte-to-character counting and decimal text for 32-bit integers.
 */
#include "primitives/text.h"

#include <charconv>
#include <limits>

namespace daxie {

std::int32_t charCodeAt(std::string_view text, std::int32_t position) {
    if (position < 1 || static_cast<std::size_t>(position) > text.size()) return 0;
    // The cast through signed char gives bytes 0x80 to 0xFF as -128 to -1, so 0xB0 gives -80.
    return static_cast<signed char>(text[static_cast<std::size_t>(position) - 1]);
}

std::int32_t textLength(std::string_view text) {
    // A text of 2 GiB or more is beyond any control; saturate rather than wrap.
    constexpr auto kLargest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(text.size() < kLargest ? text.size() : kLargest);
}

std::size_t characterIndexAt(std::string_view text, std::size_t byteOffset) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < byteOffset && at < text.size(); ++characters) {
        // A byte of 0x80 or more also skips the byte after it, so for offset 3 in a two-byte
        // character followed by ASCII, at goes 0, 2, 3 and the count is 2.
        at += static_cast<unsigned char>(text[at]) < 0x80 ? 1u : 2u;
    }
    return characters;
}

GbkText integerToText(std::int32_t value) {
    // Twelve bytes fit the longest value, -2147483648.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return GbkText(digits, end);
}

}  // namespace daxie
