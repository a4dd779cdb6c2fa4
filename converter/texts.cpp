/*
 * Joins code page 936 texts in one allocation and orders them bytewise, with a shorter prefix
 * sorting first.
 */
#include "converter/texts.h"

#include <algorithm>
#include <cstring>

namespace daxie {

GbkText joinTexts(std::initializer_list<std::string_view> parts) {
    std::size_t length = 0;
    for (const auto part : parts) length += part.size();
    GbkText joined;
    // With the summed length reserved, none of the appends below reallocates.
    joined.reserve(length);
    for (const auto part : parts) joined.append(part);
    return joined;
}

int compareTexts(std::string_view a, std::string_view b) {
    // memcmp compares as unsigned char, so 0xB0 sorts after 0x41.
    const std::size_t common = std::min(a.size(), b.size());
    // When the common part is empty, memcmp is skipped, since a null view's data pointer may be
    // null.
    const int bytes = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
    if (bytes != 0) return bytes < 0 ? -1 : 1;
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace daxie
