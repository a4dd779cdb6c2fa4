// parseNumber against glibc's strtod, which rounds correctly too. The number
// at the start of the text is cut out here by a reading of the grammar of its
// own, so that a fault in the parser's scanning shows as well as one in its
// rounding: both give a difference in some bit of the result.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "primitives/half_width.h"
#include "primitives/parse_number.h"

namespace {

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number that the folded text starts with, spelt for strtod (the
// exponent letter as e), or empty if there is none. strtod alone would not
// do: it also takes inf, nan and hexadecimal numbers, which the grammar does
// not.
std::string numberAtStart(std::string_view text) {
    std::size_t i = 0;
    const auto digitsFrom = [&](std::string& out) {
        std::size_t count = 0;
        for (; i < text.size() && isDigit(text[i]); ++i, ++count) out += text[i];
        return count;
    };
    while (i < text.size() && isBlank(text[i])) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    std::size_t digits = digitsFrom(number);
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        digits += digitsFrom(number);
    }
    if (digits == 0) return {};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::string exponent = "e";
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
        // A letter without digits after it is text after the number.
        if (digitsFrom(exponent) != 0) number += exponent;
    }
    return number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using daxie::fuzz::Violation;
    const std::string_view text = daxie::fuzz::textOf(data, size);
    const double parsed = daxie::parseNumber(text);

    if (std::isnan(parsed)) Violation("parseNumber gave NaN").text("text", text).stop();

    // The program never calls setlocale, so strtod reads '.' as the point.
    const std::string number = numberAtStart(daxie::toHalfWidth(text));
    double expected = 0;
    if (!number.empty()) {
        char* end = nullptr;
        expected = std::strtod(number.c_str(), &end);
        // Otherwise the comparison below would test the harness's grammar.
        if (end != number.c_str() + number.size()) {
            Violation("harness: strtod did not take the whole number").text("number", number).stop();
        }
    }
    std::uint64_t parsedBits = 0, expectedBits = 0;
    std::memcpy(&parsedBits, &parsed, sizeof parsed);
    std::memcpy(&expectedBits, &expected, sizeof expected);
    if (parsedBits != expectedBits) {
        Violation("parseNumber differs from strtod")
            .text("text", text)
            .text("number", number)
            .number("parseNumber", parsed)
            .number("strtod", expected)
            .stop();
    }
    return 0;
}
