#pragma once

// The names and sentences of the two readers of uppercase, amounts and dates,
// under one name each, so that a front end reports both with the same code.

#include <string_view>

#include "primitives/gbk_text.h"
#include "primitives/parse_cheque_date.h"
#include "primitives/parse_chinese_amount.h"

namespace daxie {

inline std::string_view errorName(const AmountFailure& failure) { return amountErrorName(failure.error); }
inline std::string_view errorName(const DateFailure& failure) { return dateErrorName(failure.error); }
inline std::string_view ruleName(const AmountWarning& warning) { return amountRuleName(warning.rule); }
inline std::string_view ruleName(const DateWarning& warning) { return dateRuleName(warning.rule); }
inline GbkText describe(const AmountFailure& failure, std::string_view text) {
    return describeAmountFailure(failure, text);
}
inline GbkText describe(const DateFailure& failure, std::string_view text) {
    return describeDateFailure(failure, text);
}
inline GbkText describe(const AmountWarning& warning, std::string_view text) {
    return describeAmountWarning(warning, text);
}
inline GbkText describe(const DateWarning& warning, std::string_view text) {
    return describeDateWarning(warning, text);
}

}  // namespace daxie
