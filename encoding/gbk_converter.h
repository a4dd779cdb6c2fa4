#pragma once

// The one place on Linux where texts change encoding: code page 936 inside
// the program, UTF-8 outside (the terminal of daxie, and the Qt window, whose
// UTF-16 strings pass through UTF-8 here). Uses iconv, so it is for systems
// that have it; the Windows program converts with the Windows API instead.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "primitives/gbk_text.h"

namespace daxie::encoding {

class GbkConverter {
public:
    GbkConverter();
    ~GbkConverter();
    GbkConverter(const GbkConverter&) = delete;
    GbkConverter& operator=(const GbkConverter&) = delete;

    // Valid UTF-8 in code page 936; a character without a code page 936 form
    // becomes "?", as the Windows ANSI controls make it. Nothing for invalid
    // UTF-8.
    std::optional<GbkText> toGbk(std::string_view utf8);

    // Code page 936 bytes in UTF-8; a byte sequence without a Unicode form
    // becomes U+FFFD.
    std::string toUtf8(std::string_view gbk);

private:
    struct State;  // iconv handles and a cache of decoded units, out of this header
    std::unique_ptr<State> state_;
};

}  // namespace daxie::encoding
