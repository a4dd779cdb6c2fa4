/*
 * Converts seconds since 1970 to local calendar fields with the reentrant localtime_r, which
 * returns null when the moment does not fit its tm.
 */
#include <ctime>

#include "primitives/local_time.h"

namespace daxie {

std::optional<CalendarFields> localCalendarFields(std::int64_t secondsSince1970) {
    static_assert(sizeof(std::time_t) >= 8, "a 32-bit time_t ends in 2038");
    const auto seconds = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
    // tm counts years from 1900 and months from 0.
    return CalendarFields{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace daxie
