#include "primitives/fen.h"

#include <charconv>

namespace daxie {

std::string fenText(std::int64_t fen) {
    // Through unsigned: the magnitude of the most negative int64 has no int64.
    const std::uint64_t magnitude = fen < 0 ? 0 - static_cast<std::uint64_t>(fen) : static_cast<std::uint64_t>(fen);
    char text[24];  // "-92233720368547758.08" at the most
    char* end = text;
    if (fen < 0) *end++ = '-';
    end = std::to_chars(end, text + sizeof text, magnitude / 100).ptr;
    *end++ = '.';
    *end++ = static_cast<char>('0' + magnitude % 100 / 10);
    *end++ = static_cast<char>('0' + magnitude % 10);
    return std::string(text, end);
}

}  // namespace daxie
