/*
 * Checks that a year, month and day exist, and gives the local date of a moment by making it a
 * DateTime and keeping only its year, month and day.
 */
#include "primitives/calendar_date.h"

#include "primitives/date_time.h"

namespace daxie {
namespace {

CalendarDate dateOf(DateTime value) {
    const CalendarFields fields = fieldsFromDateTime(value);
    return {fields.year, fields.month, fields.day};
}

}  // namespace

bool isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int daysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The 0 for a bad month is how isValidDate rejects it: no day can be at least 1 and at most 0.
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidDate(const CalendarDate& date) {
    return date.year >= kFirstYear && date.year <= kLastYear && date.day >= 1 &&
           date.day <= daysInMonth(date.year, date.month);
}

CalendarDate localDate(std::int64_t secondsSince1970) { return dateOf(localDateTime(secondsSince1970)); }

CalendarDate today() { return dateOf(currentDateTime()); }

}  // namespace daxie
