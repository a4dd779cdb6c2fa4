// dateTimeToText of any double: the fuzz bytes as a bit pattern reach NaNs,
// infinities and values far out of range, the same bytes read as a number
// reach the dates in range. The text must be a real calendar date written
// plainly, and within the range it must name the value to the second, which
// dateTimeFromFields, the day-count rule worked the other way, tells.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "primitives/date_time.h"
#include "primitives/gbk_literal.h"
#include "primitives/parse_number.h"

namespace {

using namespace daxie;
using daxie::fuzz::Violation;

constexpr std::string_view kMarks = "年月日时分秒"_gbk;

struct Written {
    CalendarFields fields;
    int parts = 0;  // 3 for the date alone, up to 6 with the seconds
    int last = 0;   // the value of the last part written
};

// The fields of "2023年3月15日14时7分9秒" with trailing time parts left out,
// or nullopt for any other text. Numbers are plain decimals: no sign, no
// leading zero.
std::optional<Written> readText(std::string_view text) {
    Written written;
    std::array<int, 6> values{};
    std::size_t at = 0;
    while (at < text.size()) {
        if (written.parts == 6) return std::nullopt;
        const std::size_t start = at;
        int value = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            if (at - start == 4) return std::nullopt;  // no part has more than four digits
            value = value * 10 + (text[at] - '0');
        }
        const std::size_t digits = at - start;
        if (digits == 0 || (digits > 1 && text[start] == '0')) return std::nullopt;
        const std::size_t mark = 2 * static_cast<std::size_t>(written.parts);
        if (text.substr(at, 2) != kMarks.substr(mark, 2)) return std::nullopt;
        at += 2;
        values[static_cast<std::size_t>(written.parts++)] = value;
        written.last = value;
    }
    if (written.parts < 3) return std::nullopt;
    written.fields = {values[0], values[1], values[2], values[3], values[4], values[5]};
    return written;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since day 0 on a line that runs forward: a negative value counts whole
// days back from day 0 but its fraction forward from that day's midnight, so
// -1.25 (29 December, 06:00) lies at -0.75.
double onTheLine(double value) {
    if (value >= 0) return value;
    const double day = std::ceil(value);
    return day + (day - value);
}

void check(double value, std::string_view input) {
    const GbkText text = dateTimeToText(value);
    const auto fail = [&](const char* what) {
        Violation(what).text("input", input).number("value", value).text("result", text).stop();
    };

    if (text.empty()) fail("empty date text");
    const std::optional<Written> written = readText(text);
    if (!written) fail("not the shape digits年digits月digits日[digits时[digits分[digits秒]]]");
    const CalendarFields& f = written->fields;
    if (f.year < 100 || f.year > 9999) fail("year outside 100 to 9999");
    if (f.month < 1 || f.month > 12) fail("month outside 1 to 12");
    if (f.day < 1 || f.day > daysInMonth(f.year, f.month)) fail("no such day in the month");
    if (f.hour > 23 || f.minute > 59 || f.second > 59) fail("time of day out of range");
    if (written->parts > 3 && written->last == 0) fail("a trailing zero part of the time written");

    if (std::isnan(value)) {
        if (text != "1899年12月30日"_gbk) fail("NaN not given as day 0");
    } else if (value < kFirstDateTime) {
        if (text != "100年1月1日"_gbk) fail("a value before the range not given as its first day");
    } else if (value > kLastDateTime) {
        if (text != "9999年12月31日"_gbk) fail("a value after the range not given as its last day");
    } else {
        // Half a second of rounding, and a little for the double's own grain
        // (a few microseconds at the far end of the range).
        const double apart = std::fabs(onTheLine(dateTimeFromFields(f)) - onTheLine(value)) * 86400;
        if (apart > 0.5 + 1e-3) fail("the text names another time than the value");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(daxie::fuzz::doubleOf(data, size), daxie::fuzz::bytesOf(data, size));
    const std::string_view input = daxie::fuzz::textOf(data, size);
    check(parseNumber(input), input);
    return 0;
}
