#include "primitives/parse_number.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "primitives/ascii.h"
#include "primitives/folded_cursor.h"

namespace daxie {
namespace {

// Takes the digits under the cursor into the number text; returns how many.
std::size_t takeDigits(FoldedCursor& in, std::string& number) {
    std::size_t count = 0;
    for (; isAsciiDigit(in.peek()); in.advance(), ++count) number += in.peek();
    return count;
}

// from_chars reports both overflow and underflow as out of range; the two lie
// hundreds of decades apart, so the side of 1 that the number lies on tells
// which. number is the ASCII text passed to from_chars.
bool magnitudeAtLeastOne(std::string_view number, std::size_t integerDigits) {
    constexpr std::int64_t kSaturated = 1'000'000'000'000;
    const std::size_t exponentStart = std::min(number.find('e'), number.size());
    const std::string_view mantissa = number.substr(0, exponentStart);
    const std::size_t firstNonZero = mantissa.find_first_not_of("0.");
    if (firstNonZero == std::string_view::npos) return false;
    // Decimal power of the leading nonzero digit.
    std::int64_t power = firstNonZero < integerDigits ? static_cast<std::int64_t>(integerDigits - 1 - firstNonZero)
                                                      : -static_cast<std::int64_t>(firstNonZero - integerDigits);
    if (exponentStart < number.size()) {
        std::string_view exponent = number.substr(exponentStart + 1);
        const bool negativeExponent = exponent.front() == '-';
        if (exponent.front() == '+' || exponent.front() == '-') exponent.remove_prefix(1);
        std::int64_t value = 0;
        for (const char c : exponent) value = std::min(kSaturated, value * 10 + (c - '0'));
        power += negativeExponent ? -value : value;
    }
    return power >= 0;
}

struct DoubleRead {
    double value;
    bool outOfRange;
};

// The double nearest to a plain ASCII number, or that it lies beyond the
// range of doubles. libc++ (emscripten's, for the web build) has no floating
// from_chars: there strtod, correctly rounded in its C library too, and
// always in the "C" locale there.
DoubleRead readDouble(const std::string& number) {
#if defined(_LIBCPP_VERSION)
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    // strtod also flags a subnormal result, which from_chars gives as it is.
    return {value, errno == ERANGE && (value == 0.0 || std::isinf(value))};
#else
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return {value, error == std::errc::result_out_of_range};
#endif
}

}  // namespace

double parseNumber(std::string_view text) {
    FoldedCursor in(text);
    while (isAsciiBlank(in.peek())) in.advance();

    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.advance();
    }

    // The number in plain ASCII, without its sign, for std::from_chars: the
    // fold and the d exponent have been undone, so its grammar is the one
    // from_chars reads, and from_chars rounds correctly.
    std::string number;
    const std::size_t integerDigits = takeDigits(in, number);
    std::size_t fractionDigits = 0;
    if (in.peek() == '.') {
        number += '.';
        in.advance();
        fractionDigits = takeDigits(in, number);
    }
    if (integerDigits + fractionDigits == 0) return 0.0;

    // The exponent only counts when digits follow the letter and its sign,
    // and the cursor cannot step back: look ahead on a copy.
    const char letter = in.peek();
    if (letter == 'e' || letter == 'E' || letter == 'd' || letter == 'D') {
        FoldedCursor ahead = in;
        ahead.advance();
        std::string exponent = "e";
        if (ahead.peek() == '+' || ahead.peek() == '-') {
            exponent += ahead.peek();
            ahead.advance();
        }
        if (takeDigits(ahead, exponent) > 0) number += exponent;
    }

    auto [value, outOfRange] = readDouble(number);
    if (outOfRange) {
        value = magnitudeAtLeastOne(number, integerDigits) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

}  // namespace daxie
