#pragma once

#include <cstdint>
#include <ctime>

#include "primitives/gbk_text.h"

namespace daxie {

// Days since 30 December 1899 (day 0) in the proleptic Gregorian calendar; the
// fraction is the time of day. For a negative value the time of day is the
// fraction of its magnitude: -1.25 is 29 December 1899, 06:00.
using DateTime = double;

inline constexpr DateTime kFirstDateTime = -657434.0;  // 1 January 100
inline constexpr DateTime kLastDateTime = 2958465.0;   // 31 December 9999

struct CalendarFields {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
    friend bool operator==(const CalendarFields&, const CalendarFields&) = default;
};

// The value of valid fields (year 1 to 9999) by the day-count rule.
DateTime dateTimeFromFields(const CalendarFields& fields);

// The fields of a value within kFirstDateTime..kLastDateTime, rounded to the
// nearest second (half a second away from zero, so 0.99999999 is the next
// midnight).
CalendarFields fieldsFromDateTime(DateTime value);

// The local date and time of a count of seconds since 1970 (any 64-bit
// count, 2038 and later included), to the whole second.
DateTime localDateTime(std::int64_t secondsSince1970);

// The desktop's local date and time now, to the whole second.
DateTime currentDateTime();

// "2023年3月15日14时7分9秒", without the trailing zero parts of the time. A
// value outside the range gives the text of the nearer limit; NaN gives the
// text of day 0.
GbkText dateTimeToText(DateTime value);

}  // namespace daxie
