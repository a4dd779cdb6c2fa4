#include "primitives/fen.h"

namespace daxie {

std::string fenText(std::int64_t fen) {
    // Through unsigned: the magnitude of the most negative int64 has no int64.
    const std::uint64_t magnitude = fen < 0 ? 0 - static_cast<std::uint64_t>(fen) : static_cast<std::uint64_t>(fen);
    std::string out = fen < 0 ? "-" : "";
    out += std::to_string(magnitude / 100);
    out += '.';
    out += static_cast<char>('0' + magnitude % 100 / 10);
    out += static_cast<char>('0' + magnitude % 10);
    return out;
}

}  // namespace daxie
