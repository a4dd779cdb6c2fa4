#include "cli/input_start.h"

#include <algorithm>

namespace daxie::cli {

bool looksLikeUtf16(std::string_view start) {
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) return true;
    const std::string_view sample = start.substr(0, 4096);
    if (sample.size() < 2) return false;
    // NUL at every odd place is little-endian text, at every even place big-endian.
    for (std::size_t parity : {0u, 1u}) {
        bool allNul = true;
        for (std::size_t i = parity; i < sample.size() && allNul; i += 2) allNul = sample[i] == '\0';
        if (allNul) return true;
    }
    return false;
}

}  // namespace daxie::cli
