#pragma once

// A day of the proleptic Gregorian calendar, as year, month and day: what a
// cheque's date of issue names, without a time of day.

#include <cstdint>

namespace daxie {

struct CalendarDate {
    int year = 1, month = 1, day = 1;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

bool isLeapYear(int year);

// 28 to 31 for a month of 1 to 12; 0 for any other month.
int daysInMonth(int year, int month);

// Whether the date exists: a year of 1 to 9999, a month of 1 to 12, a day
// its month has.
bool isValidDate(const CalendarDate& date);

// The local date of a count of seconds since 1970, by the desktop's time
// zone; 30 December 1899 when the C library cannot represent that moment.
CalendarDate localDate(std::int64_t secondsSince1970);

// The desktop's local date now.
CalendarDate today();

}  // namespace daxie
