#include <ctime>

#include "primitives/local_time.h"

namespace daxie {
namespace {

// The C runtime's 64-bit local time covers 1 January 1970 to 31 December
// 3000 (UTC) only. The Gregorian calendar repeats every 400 years (146097
// days, whole weeks), so a moment outside that span is moved into it by whole
// cycles and the years are added back.
constexpr std::int64_t kFourHundredYears = 146097LL * 86400;
constexpr std::int64_t kLastSupported = 32535215999;  // 3000-12-31 23:59:59 UTC
constexpr std::int64_t kMostCycles = 1'000'000;       // keeps the year an int

}  // namespace

std::optional<CalendarFields> localCalendarFields(std::int64_t secondsSince1970) {
    std::int64_t cycles = 0;
    if (secondsSince1970 < 0) {
        cycles = -((-secondsSince1970 + kFourHundredYears - 1) / kFourHundredYears);
    } else if (secondsSince1970 > kLastSupported) {
        cycles = (secondsSince1970 - kLastSupported + kFourHundredYears - 1) / kFourHundredYears;
    }
    if (cycles > kMostCycles || cycles < -kMostCycles) return std::nullopt;
    const auto seconds = static_cast<__time64_t>(secondsSince1970 - cycles * kFourHundredYears);
    std::tm local{};
    if (_localtime64_s(&local, &seconds) != 0) return std::nullopt;
    return CalendarFields{local.tm_year + 1900 + static_cast<int>(cycles * 400),
                          local.tm_mon + 1,
                          local.tm_mday,
                          local.tm_hour,
                          local.tm_min,
                          local.tm_sec};
}

}  // namespace daxie
