#pragma once

#include <cstdint>
#include <optional>

#include "primitives/date_time.h"

namespace daxie {

// The desktop's local calendar fields of a count of seconds since 1 January
// 1970 UTC, its time zone and daylight saving applied; nothing when the C
// library cannot represent that moment. One implementation per platform.
std::optional<CalendarFields> localCalendarFields(std::int64_t secondsSince1970);

}  // namespace daxie
