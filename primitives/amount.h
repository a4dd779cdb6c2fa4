#pragma once

#include <cstdint>
#include <optional>

#include "primitives/gbk_text.h"

namespace daxie {

// The amount in 元, rounded to whole 分, in Chinese uppercase financial
// numerals ("壹仟贰佰叁拾肆元伍角整"). Never empty, at most 62 bytes. Amounts
// above 9999999999999.99 元 in magnitude, infinities and NaN give "溢出"; an
// amount that rounds to zero 分 gives "零", without 负.
GbkText toChineseAmount(double amount);

// The amount in 元 as whole 分, rounded as toChineseAmount rounds it: half a
// fen or more away from zero, by double arithmetic. Nothing for amounts
// beyond 9999999999999.99 元 in magnitude, infinities and NaN.
std::optional<std::int64_t> roundToFen(double amount);

// The same text for an amount given exactly in 分: what toChineseAmount
// writes for fen / 100 元, without a rounding step ("零" for 0, "溢出" beyond
// 999999999999999 分 in magnitude).
GbkText toChineseAmountOfFen(std::int64_t fen);

}  // namespace daxie
