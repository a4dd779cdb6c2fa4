#pragma once

namespace daxie {

// One character of code page 936 that has two bytes: its Unicode code point
// and its lead and trail bytes.
struct GbkChar {
    char32_t codePoint;
    unsigned char lead;
    unsigned char trail;
};

}  // namespace daxie
