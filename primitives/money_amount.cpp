#include "primitives/money_amount.h"

#include <algorithm>

#include "primitives/ascii.h"
#include "primitives/fen.h"
#include "primitives/folded_cursor.h"
#include "primitives/gbk_literal.h"

namespace daxie {
namespace {

constexpr char kCurrency = '\x01';  // ￥
constexpr char kYuan = '\x02';      // 元

// The folded units of the text, with ￥ and 元 told apart: ￥ folds to $,
// which is no currency of these amounts, so the unit is looked at first.
class Units {
public:
    explicit Units(std::string_view text) : cursor_(text) { classify(); }
    char peek() const { return current_; }
    bool atEnd() const { return cursor_.atEnd(); }
    void advance() {
        cursor_.advance();
        classify();
    }

private:
    void classify() {
        current_ = cursor_.peek();
        const std::string_view unit = cursor_.unit();
        if (unit.size() != 2) return;
        if (unit == "￥"_gbk) current_ = kCurrency;
        if (unit == "元"_gbk) current_ = kYuan;
    }

    FoldedCursor cursor_;
    char current_ = FoldedCursor::kOther;
};

std::size_t takeDigits(Units& in, std::string& out, std::size_t most = std::string::npos) {
    std::size_t count = 0;
    for (; count < most && isAsciiDigit(in.peek()); in.advance(), ++count) out += in.peek();
    return count;
}

// Digits grouped by commas in threes after a first group of one to three.
bool takeGroupedInteger(Units& in, std::string& out) {
    const std::size_t first = takeDigits(in, out);
    if (in.peek() != ',') return true;
    if (first == 0 || first > 3) return false;
    while (in.peek() == ',') {
        in.advance();
        if (takeDigits(in, out, 3) != 3) return false;
    }
    return !isAsciiDigit(in.peek());
}

// Most amounts are plain ASCII: a sign, digits and a point, blanks around.
// Those are their own number once the blanks and a plus sign are gone, which
// one scan tells without taking the text apart unit by unit.
std::optional<std::string_view> plainAsciiNumber(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const std::size_t begin = text.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos) return std::nullopt;
    std::string_view number = text.substr(begin, text.find_last_not_of(kBlanks) + 1 - begin);
    // One sign: "+" goes, "-" stays part of the number.
    const bool plus = number.front() == '+';
    if (plus) number.remove_prefix(1);
    std::string_view core = number;
    if (!plus && core.starts_with('-')) core.remove_prefix(1);
    bool point = false, digit = false;
    for (const char c : core) {
        if (isAsciiDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    return number;
}

}  // namespace

std::optional<std::string> readMoneyAmount(std::string_view text) {
    std::string number;
    if (!readMoneyAmount(text, number)) return std::nullopt;
    return number;
}

bool readMoneyAmount(std::string_view text, std::string& number) {
    if (const auto plain = plainAsciiNumber(text)) {
        number.assign(*plain);
        return true;
    }
    Units in(text);
    while (isAsciiBlank(in.peek())) in.advance();

    number.clear();
    bool currency = false;
    bool sign = false;
    for (;;) {
        if (in.peek() == kCurrency && !currency) {
            currency = true;
        } else if ((in.peek() == '+' || in.peek() == '-') && !sign) {
            sign = true;
            if (in.peek() == '-') number += '-';
        } else {
            break;
        }
        in.advance();
    }

    const std::size_t integerStart = number.size();
    if (!takeGroupedInteger(in, number)) return false;
    bool digits = number.size() > integerStart;
    if (in.peek() == '.') {
        number += '.';
        in.advance();
        const std::size_t before = number.size();
        takeDigits(in, number);
        digits |= number.size() > before;
    }
    if (!digits) return false;

    if (in.peek() == 'e' || in.peek() == 'E') {
        number += 'e';
        in.advance();
        if (in.peek() == '+' || in.peek() == '-') {
            number += in.peek();
            in.advance();
        }
        if (takeDigits(in, number) == 0) return false;
    }
    if (in.peek() == kYuan && !currency) in.advance();
    while (isAsciiBlank(in.peek())) in.advance();
    if (!in.atEnd()) return false;
    return true;
}

MoneyReading readMoneyFen(std::string_view text, FenRounding rounding) {
    if (const auto plain = plainAsciiNumber(text)) return fenOfNumber(*plain, rounding);
    std::string number;
    if (!readMoneyAmount(text, number)) return {0, MoneyError::notAnAmount};
    return fenOfNumber(number, rounding);
}

MoneyReading fenOfNumber(std::string_view number, FenRounding rounding) {
    constexpr std::int64_t kFarExponent = 1'000'000;  // beyond any digit count a text can hold
    constexpr MoneyReading kNotAnAmount{0, MoneyError::notAnAmount};
    constexpr MoneyReading kOverflow{0, MoneyError::overflow};
    const bool negative = number.starts_with('-');
    if (negative) number.remove_prefix(1);

    std::size_t at = 0;
    while (at < number.size() && isAsciiDigit(number[at])) ++at;
    const std::string_view whole = number.substr(0, at);
    std::string_view decimals;
    if (at < number.size() && number[at] == '.') {
        const std::size_t start = ++at;
        while (at < number.size() && isAsciiDigit(number[at])) ++at;
        decimals = number.substr(start, at - start);
    }
    if (whole.empty() && decimals.empty()) return kNotAnAmount;
    std::int64_t exponent = 0;
    if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < number.size() && number[at] == '-';
        if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
        const std::size_t start = at;
        for (; at < number.size() && isAsciiDigit(number[at]); ++at) {
            exponent = std::min(kFarExponent, exponent * 10 + (number[at] - '0'));
        }
        if (at == start) return kNotAnAmount;
        if (negativeExponent) exponent = -exponent;
    }
    if (at != number.size()) return kNotAnAmount;

    // The mantissa's digits as one run, the point left out; its significant
    // part is [first, end).
    const std::size_t count = whole.size() + decimals.size();
    const auto digit = [&](std::size_t i) { return i < whole.size() ? whole[i] : decimals[i - whole.size()]; };
    std::size_t first = 0, end = count;
    while (first < count && digit(first) == '0') ++first;
    while (end > first && digit(end - 1) == '0') --end;
    if (first == end) return {0, std::nullopt};  // zero, -0.00 included: no sign

    // The amount in 分 is the significant digits times 10^power; its integer
    // part has `whole` digits.
    const std::int64_t power =
        exponent + 2 - static_cast<std::int64_t>(decimals.size()) + static_cast<std::int64_t>(count - end);
    const std::int64_t significant = static_cast<std::int64_t>(end - first);
    if (power < 0 && rounding == FenRounding::exact) return {0, MoneyError::tooPrecise};
    const std::int64_t wholeDigits = significant + power;
    if (wholeDigits > 15) return kOverflow;  // 10^15 分 or more
    std::int64_t fen = 0;
    for (std::int64_t i = 0; i < std::min(wholeDigits, significant); ++i) {
        fen = fen * 10 + (digit(first + static_cast<std::size_t>(i)) - '0');
    }
    for (std::int64_t i = significant; i < wholeDigits; ++i) fen *= 10;
    // The first digit cut off is the tenths of a 分: 5 or more rounds up.
    if (wholeDigits < significant && wholeDigits >= 0 && digit(first + static_cast<std::size_t>(wholeDigits)) >= '5') {
        ++fen;
    }
    if (fen > kLargestFen) return kOverflow;
    return {negative ? -fen : fen, std::nullopt};
}

std::string_view moneyErrorName(MoneyError error) {
    switch (error) {
        case MoneyError::notAnAmount:
            return "not-an-amount";
        case MoneyError::tooPrecise:
            return "too-precise";
        case MoneyError::overflow:
            break;
    }
    return "overflow";
}

}  // namespace daxie
