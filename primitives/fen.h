#pragma once

// Amounts counted exactly in whole 分, as the strict readers and the check
// hold them.

#include <cstdint>
#include <string>

namespace daxie {

// 9999999999999.99 元, the largest amount that uppercase numerals write: the
// highest place they name is the 仟 of 万亿.
inline constexpr std::int64_t kLargestFen = 999'999'999'999'999;

// Whole 分 as an amount in figures with exactly two decimals: "1680.32",
// "-0.05", "0.00". Any int64 has its text.
std::string fenText(std::int64_t fen);

}  // namespace daxie
