#pragma once

// Literals of the program are written in UTF-8 in the source and become code
// page 936 bytes at compile time: "元"_gbk is a std::string_view of B4 AA.
// A character missing from the table is a compile error, so no literal can
// silently hold bytes of the wrong code page. Clang has no other execution
// character set than UTF-8, so -fexec-charset is no way out.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "primitives/gbk_char.h"
#include "primitives/gbk_program_chars.h"
#include "primitives/utf8.h"

namespace daxie {

namespace gbk_literal {

// A string literal as a template argument.
template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&text)[N]) { std::copy_n(text, N, bytes); }
};

// Code page 936 bytes in fixed storage: never longer than their UTF-8 source.
template <std::size_t N>
struct Encoded {
    std::array<char, N> bytes{};
    std::size_t size = 0;
    constexpr std::string_view view() const { return {bytes.data(), size}; }
};

// Never defined and not constexpr: reaching one of these during constant
// evaluation turns a bad literal into a compile error that names the fault.
void invalidUtf8InLiteral();
void characterNotInGbkTable();

template <std::size_t N>
consteval Encoded<N> encode(const Utf8Literal<N>& text, std::span<const GbkChar> table) {
    Encoded<N> out;
    std::size_t i = 0;
    const std::size_t end = N - 1;  // the literal's own NUL is not part of it
    while (i < end) {
        const auto b = static_cast<unsigned char>(text.bytes[i]);
        if (b < 0x80) {
            out.bytes[out.size++] = static_cast<char>(b);
            ++i;
            continue;
        }
        const std::size_t length = utf8SequenceLength(b);
        if (length == 0 || i + length > end) invalidUtf8InLiteral();
        const char32_t cp = utf8CodePoint({text.bytes + i, length});
        const auto found = std::lower_bound(table.begin(), table.end(), cp,
                                            [](const GbkChar& c, char32_t v) { return c.codePoint < v; });
        if (found == table.end() || found->codePoint != cp) characterNotInGbkTable();
        out.bytes[out.size++] = static_cast<char>(found->lead);
        out.bytes[out.size++] = static_cast<char>(found->trail);
        i += length;
    }
    return out;
}

template <Utf8Literal Text, const auto& Table>
inline constexpr auto kStored = encode(Text, std::span<const GbkChar>(Table));

}  // namespace gbk_literal

// "数值："_gbk: the code page 936 bytes of a UTF-8 literal, with static storage.
// Clang 14 crashes on a local std::string initialised straight from such a
// literal (std::string s("元"_gbk)): take a string_view first, or append.
template <gbk_literal::Utf8Literal Text>
constexpr std::string_view operator""_gbk() {
    return gbk_literal::kStored<Text, kProgramChars>.view();
}

}  // namespace daxie
