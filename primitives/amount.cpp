#include "primitives/amount.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "primitives/fen.h"
#include "primitives/gbk_literal.h"

namespace daxie {
namespace {

constexpr std::string_view kDigits = "零壹贰叁肆伍陆柒捌玖"_gbk;
// Unit of the yuan digit at fen position i is entry i - 3: 拾 at position 3.
constexpr std::string_view kPlaceUnits = "拾佰仟万拾佰仟亿拾佰仟万"_gbk;

// Builds the text from its end towards its start in a fixed buffer: 31
// characters of two bytes are the most an amount can need.
class BackwardText {
public:
    void prepend(std::string_view character) {
        start_ -= character.size();
        character.copy(buffer_.data() + start_, character.size());
    }
    void prependDigit(int digit) { prepend(kDigits.substr(2 * static_cast<std::size_t>(digit), 2)); }
    void prependPlaceUnit(int position) { prepend(kPlaceUnits.substr(2 * static_cast<std::size_t>(position - 3), 2)); }
    GbkText text() const { return GbkText(buffer_.data() + start_, buffer_.size() - start_); }

private:
    std::array<char, 62> buffer_{};
    std::size_t start_ = buffer_.size();
};

// Half a fen or more rounds up. The 1e-12 lifts products such as 1.005 * 100
// (100.49999999999999) over the half; from 16384 fen on it is lost in the sum.
std::int64_t roundMagnitude(double magnitude) {
    const double product = magnitude * 100.0;
    const double lifted = product + 1e-12;
    const double whole = std::trunc(lifted);
    return static_cast<std::int64_t>(whole) + (lifted - whole >= 0.5 ? 1 : 0);
}

// The text of a nonzero amount of at most kLargestFen 分.
GbkText writeFen(std::int64_t fen, bool negative) {
    BackwardText out;
    if (fen % 10 == 0) out.prepend("整"_gbk);
    bool yuanWritten = false;
    bool groupMarked = false;
    int previousDigit = 0;
    std::int64_t rest = fen;
    for (int position = 0; rest != 0; ++position, rest /= 10) {
        const int digit = static_cast<int>(rest % 10);
        if (position == 6 || position == 10) groupMarked = false;
        if (digit == 0) {
            if (position >= 1 && previousDigit != 0) out.prepend("零"_gbk);
        } else if (position == 0) {
            out.prepend("分"_gbk);
            out.prependDigit(digit);
        } else if (position == 1) {
            out.prepend("角"_gbk);
            out.prependDigit(digit);
        } else {
            if (!yuanWritten) {
                out.prepend("元"_gbk);
                yuanWritten = true;
            }
            if (!groupMarked && position >= 6) {
                if (position >= 7 && position <= 9) out.prepend("万"_gbk);
                if (position >= 11) out.prepend("亿"_gbk);
                groupMarked = true;
            }
            if (position >= 3) out.prependPlaceUnit(position);
            out.prependDigit(digit);
        }
        previousDigit = digit;
    }
    if (negative) out.prepend("负"_gbk);
    return out.text();
}

}  // namespace

std::optional<std::int64_t> roundToFen(double amount) {
    // Compared before any cast: a NaN or an amount beyond int64 must not reach
    // the conversion, where it would be undefined behaviour.
    const double magnitude = std::fabs(amount);
    if (!(magnitude * 100.0 < 1e15)) return std::nullopt;
    const std::int64_t fen = roundMagnitude(magnitude);
    if (fen > kLargestFen) return std::nullopt;
    return amount < 0 ? -fen : fen;
}

GbkText toChineseAmount(double amount) {
    const std::optional<std::int64_t> fen = roundToFen(amount);
    return fen ? toChineseAmountOfFen(*fen) : GbkText("溢出"_gbk);
}

GbkText toChineseAmountOfFen(std::int64_t fen) {
    // Compared on the negative side, where every int64 has a place.
    const std::int64_t negated = fen > 0 ? -fen : fen;
    if (negated < -kLargestFen) return GbkText("溢出"_gbk);
    if (fen == 0) return GbkText("零"_gbk);
    return writeFen(-negated, fen < 0);
}

}  // namespace daxie
