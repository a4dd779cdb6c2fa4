#include "primitives/money_amount.h"

#include <algorithm>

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

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::size_t takeDigits(Units& in, std::string& out, std::size_t most = std::string::npos) {
    std::size_t count = 0;
    for (; count < most && isDigit(in.peek()); in.advance(), ++count) out += in.peek();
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
    return !isDigit(in.peek());
}

// Most amounts are plain ASCII: a sign, digits and a point, blanks around.
// Those are their own number once the blanks and a plus sign are gone, which
// one scan tells without taking the text apart unit by unit.
bool takePlainAscii(std::string_view text, std::string& number) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const std::size_t begin = text.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos) return false;
    std::string_view core = text.substr(begin, text.find_last_not_of(kBlanks) + 1 - begin);
    const bool negative = core.front() == '-';
    if (core.front() == '+' || negative) core.remove_prefix(1);
    bool point = false, digit = false;
    for (const char c : core) {
        if (isDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!digit) return false;
    number.clear();
    if (negative) number += '-';
    number.append(core.data(), core.size());
    return true;
}

}  // namespace

std::optional<std::string> readMoneyAmount(std::string_view text) {
    std::string number;
    if (!readMoneyAmount(text, number)) return std::nullopt;
    return number;
}

bool readMoneyAmount(std::string_view text, std::string& number) {
    if (takePlainAscii(text, number)) return true;
    Units in(text);
    while (isBlank(in.peek())) in.advance();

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
    while (isBlank(in.peek())) in.advance();
    if (!in.atEnd()) return false;
    return true;
}

std::optional<std::int64_t> exactFen(std::string_view number) {
    constexpr std::int64_t kLargestFen = 999'999'999'999'999;
    constexpr std::int64_t kFarExponent = 1'000'000;  // beyond any digit count a text can hold
    const bool negative = number.starts_with('-');
    if (negative) number.remove_prefix(1);

    std::string digits;
    std::int64_t exponent = 0;  // the value is digits * 10^exponent
    std::size_t at = 0;
    for (; at < number.size() && isDigit(number[at]); ++at) digits += number[at];
    if (at < number.size() && number[at] == '.') {
        for (++at; at < number.size() && isDigit(number[at]); ++at, --exponent) digits += number[at];
    }
    if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < number.size() && number[at] == '-';
        if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
        std::int64_t written = 0;
        for (; at < number.size() && isDigit(number[at]); ++at) {
            written = std::min(kFarExponent, written * 10 + (number[at] - '0'));
        }
        exponent += negativeExponent ? -written : written;
    }
    if (at != number.size()) return std::nullopt;

    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) return 0;
    exponent += 2;  // in 分
    while (exponent < 0 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (exponent < 0 || static_cast<std::int64_t>(digits.size()) + exponent > 15) return std::nullopt;
    std::int64_t fen = 0;
    for (const char c : digits) fen = fen * 10 + (c - '0');
    for (std::int64_t k = 0; k < exponent; ++k) fen *= 10;
    if (fen > kLargestFen) return std::nullopt;
    return negative ? -fen : fen;
}

}  // namespace daxie
