#pragma once

#include "primitives/gbk_text.h"

namespace daxie {

// The amount in 元, rounded to whole 分, in Chinese uppercase financial
// numerals ("壹仟贰佰叁拾肆元伍角整"). Never empty, at most 62 bytes. Amounts
// above 9999999999999.99 元 in magnitude, infinities and NaN give "溢出"; an
// amount that rounds to zero 分 gives "零", without 负.
GbkText toChineseAmount(double amount);

}  // namespace daxie
