#include <ctime>

#include "primitives/local_time.h"

namespace daxie {

std::optional<CalendarFields> localCalendarFields(std::int64_t secondsSince1970) {
    // The 64-bit form of the C runtime, so that the clock goes on after 2038.
    const auto seconds = static_cast<__time64_t>(secondsSince1970);
    std::tm local{};
    if (_localtime64_s(&local, &seconds) != 0) return std::nullopt;
    return CalendarFields{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace daxie
