#pragma once

// The code page 936 table of the web build, generated at build time from the
// build machine's iconv (web/make_code_page_936.py says how it is stored).

#include <cstddef>

namespace daxie::web {

// The cells lead 81-FE by trail 40-FE (7F left out), row by row: for each, a
// 0 byte when it holds no character, or the rise of its code point over the
// previous defined cell's, modulo 0x10000, in LEB128.
extern const std::size_t kCodePage936CellCount;
extern const std::size_t kCodePage936DeltaSize;
extern const unsigned char kCodePage936Deltas[];

}  // namespace daxie::web
