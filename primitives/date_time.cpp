#include "primitives/date_time.h"

#include <chrono>
#include <cmath>

#include "primitives/gbk_literal.h"
#include "primitives/local_time.h"
#include "primitives/text.h"

namespace daxie {
namespace {

constexpr int kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::int64_t kDay0To1970 = 25569;  // 30 December 1899 to 1 January 1970
constexpr double kHalfSecond = 1.0 / 172800.0;

bool isLeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Proleptic Gregorian date of a count of days since 1 January 1970 (the
// well-known era algorithm; exact for every int64 day in range).
CalendarFields dateFromDaysSince1970(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;  // March is 0
    CalendarFields fields;
    fields.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    fields.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    fields.year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (fields.month <= 2 ? 1 : 0));
    fields.hour = fields.minute = fields.second = 0;
    return fields;
}

}  // namespace

DateTime dateTimeFromFields(const CalendarFields& f) {
    // 64-bit so that a far clock reading cannot overflow; the text clamps it.
    const std::int64_t y = f.year;
    std::int64_t days = 365 * y + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[f.month - 1] + f.day - 693959;
    if (f.month <= 2 && isLeapYear(y)) --days;
    const double time = (3600.0 * f.hour + 60.0 * f.minute + f.second) * (1.0 / 86400.0);
    const auto whole = static_cast<double>(days);
    return days >= 0 ? whole + time : whole - time;
}

CalendarFields fieldsFromDateTime(DateTime value) {
    const double rounded = value > 0 ? value + kHalfSecond : value - kHalfSecond;
    auto day = static_cast<std::int64_t>(std::trunc(rounded));
    const double magnitude = std::fabs(rounded);
    auto seconds = static_cast<int>((magnitude - std::floor(magnitude)) * 86400.0);
    // Half a second is added away from zero, so a negative value within half
    // a second of its midnight would carry into the day before its own, two
    // days off: it rounds into the next day instead, as a positive one does.
    if (value < 0 && day != static_cast<std::int64_t>(std::trunc(value))) {
        day = static_cast<std::int64_t>(std::trunc(value)) + 1;
        seconds = 0;
    }
    CalendarFields fields = dateFromDaysSince1970(day - kDay0To1970);
    fields.hour = seconds / 3600;
    fields.minute = seconds / 60 % 60;
    fields.second = seconds % 60;
    return fields;
}

DateTime localDateTime(std::int64_t secondsSince1970) {
    const auto fields = localCalendarFields(secondsSince1970);
    return fields ? dateTimeFromFields(*fields) : 0.0;
}

DateTime currentDateTime() {
    const auto now = std::chrono::system_clock::now();
    return localDateTime(std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count());
}

GbkText dateTimeToText(DateTime value) {
    if (std::isnan(value)) value = 0.0;
    if (value > kLastDateTime) value = kLastDateTime;
    if (value < kFirstDateTime) value = kFirstDateTime;
    const CalendarFields f = fieldsFromDateTime(value);
    GbkText text = integerToText(f.year);
    text += "年"_gbk;
    text += integerToText(f.month);
    text += "月"_gbk;
    text += integerToText(f.day);
    text += "日"_gbk;
    if (f.hour == 0 && f.minute == 0 && f.second == 0) return text;
    text += integerToText(f.hour);
    text += "时"_gbk;
    if (f.minute == 0 && f.second == 0) return text;
    text += integerToText(f.minute);
    text += "分"_gbk;
    if (f.second == 0) return text;
    text += integerToText(f.second);
    text += "秒"_gbk;
    return text;
}

}  // namespace daxie
