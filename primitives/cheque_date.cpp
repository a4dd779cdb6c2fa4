#include "primitives/cheque_date.h"

#include <cstddef>
#include <string_view>

#include "primitives/gbk_literal.h"

namespace daxie {
namespace {

constexpr std::string_view kDigits = "零壹贰叁肆伍陆柒捌玖"_gbk;

void appendDigit(GbkText& out, int digit) { out += kDigits.substr(2 * static_cast<std::size_t>(digit), 2); }

// 1 to 31 with 拾 for the tens: 伍, 壹拾, 壹拾伍, 贰拾, 叁拾壹.
void appendNumber(GbkText& out, int value) {
    if (value >= 10) {
        appendDigit(out, value / 10);
        out += "拾"_gbk;
    }
    if (value % 10 != 0) appendDigit(out, value % 10);
}

}  // namespace

std::optional<GbkText> toChequeDate(const CalendarDate& date) {
    if (!isValidDate(date)) return std::nullopt;
    GbkText out;
    out.reserve(26);
    bool started = false;
    for (int power = 1000; power >= 1; power /= 10) {
        const int digit = date.year / power % 10;
        started = started || digit != 0;
        if (started) appendDigit(out, digit);
    }
    out += "年"_gbk;
    // 零 keeps 壹月 and 贰月 from becoming 壹拾壹月 and 壹拾贰月, and 壹拾月
    // from taking a digit after it.
    if (date.month <= 2 || date.month == 10) out += "零"_gbk;
    appendNumber(out, date.month);
    out += "月"_gbk;
    // 零 keeps a lone digit from taking 壹拾 or 贰拾 in front, and 壹拾 to
    // 叁拾 from taking a digit after them; appendNumber writes the 壹 of
    // 壹拾伍, which keeps 拾伍 from becoming 贰拾伍.
    if (date.day < 10 || date.day % 10 == 0) out += "零"_gbk;
    appendNumber(out, date.day);
    out += "日"_gbk;
    return out;
}

}  // namespace daxie
