#include "primitives/amount.h"

#include <cmath>
#include <limits>

#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

struct AmountCase {
    double amount;
    std::string_view expected;
};

// The amounts are the doubles nearest to the decimals written.
constexpr AmountCase kWorkedExamples[] = {
    {0, "零"_tgbk},
    {0.01, "壹分"_tgbk},
    {0.05, "伍分"_tgbk},
    {0.1, "壹角整"_tgbk},
    {0.15, "壹角伍分"_tgbk},
    {0.5, "伍角整"_tgbk},
    {1, "壹元整"_tgbk},
    {1.05, "壹元零伍分"_tgbk},
    {1.5, "壹元伍角整"_tgbk},
    {10, "壹拾元整"_tgbk},
    {10.05, "壹拾元零伍分"_tgbk},
    {10.5, "壹拾元零伍角整"_tgbk},
    {100, "壹佰元整"_tgbk},
    {100.1, "壹佰元零壹角整"_tgbk},
    {101, "壹佰零壹元整"_tgbk},
    {1000.5, "壹仟元零伍角整"_tgbk},
    {10000, "壹万元整"_tgbk},
    {100000, "壹拾万元整"_tgbk},
    {100010, "壹拾万零壹拾元整"_tgbk},
    {100000.01, "壹拾万元零壹分"_tgbk},
    {1000000, "壹佰万元整"_tgbk},
    {10001000, "壹仟万零壹仟元整"_tgbk},
    {10100000, "壹仟零壹拾万元整"_tgbk},
    {100000000, "壹亿元整"_tgbk},
    {100000001, "壹亿零壹元整"_tgbk},
    {100010000, "壹亿零壹万元整"_tgbk},
    {1000000000.5, "壹拾亿元零伍角整"_tgbk},
    {1234567890.12, "壹拾贰亿叁仟肆佰伍拾陆万柒仟捌佰玖拾元零壹角贰分"_tgbk},
    {1000000000000, "壹万亿元整"_tgbk},
    {1000000000001, "壹万亿零壹元整"_tgbk},
    {1100000000000, "壹万壹仟亿元整"_tgbk},
    {9999999999999.99, "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"_tgbk},
    {10000000000000, "溢出"_tgbk},
    {-1234.5, "负壹仟贰佰叁拾肆元伍角整"_tgbk},
    {-0.001, "零"_tgbk},
    {-10000000000000, "溢出"_tgbk},
    {0.005, "壹分"_tgbk},
    {0.015, "贰分"_tgbk},
    {1.005, "壹元零壹分"_tgbk},
    {0.145, "壹角伍分"_tgbk},
    {0.994999, "玖角玖分"_tgbk},
    {0.995, "壹元整"_tgbk},
    {10000.005, "壹万元整"_tgbk},
};

TEST(ToChineseAmount, RendersTheWorkedExamples) {
    for (const auto& c : kWorkedExamples) {
        SCOPED_TRACE(c.amount);
        EXPECT_GBK_EQ(toChineseAmount(c.amount), c.expected);
    }
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

constexpr AmountCase kEdges[] = {
    // Zero of either sign and anything below half a fen: 零 alone, never 负零.
    {-0.0, "零"_tgbk},
    {0.004999, "零"_tgbk},
    {-0.004999, "零"_tgbk},
    {std::numeric_limits<double>::denorm_min(), "零"_tgbk},
    // The bound itself renders; the half fen above it overflows.
    {9999999999999.995, "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"_tgbk},
    {9999999999999.996, "溢出"_tgbk},
    {-9999999999999.99, "负玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"_tgbk},
    {kInfinity, "溢出"_tgbk},
    {-kInfinity, "溢出"_tgbk},
    {std::numeric_limits<double>::max(), "溢出"_tgbk},
    {1e300, "溢出"_tgbk},
    {std::numeric_limits<double>::quiet_NaN(), "溢出"_tgbk},
    {-std::numeric_limits<double>::quiet_NaN(), "溢出"_tgbk},
    // The 万亿 digit adds 亿 only when the whole 亿 group is zero.
    {1000100000000, "壹万零壹亿元整"_tgbk},
    {2000000010000, "贰万亿零壹万元整"_tgbk},
    // Zeros between groups give one 零, after the group word that closes the
    // part above.
    {100000000.1, "壹亿元零壹角整"_tgbk},
    {1000001, "壹佰万零壹元整"_tgbk},
    {1010101010101.01, "壹万零壹佰零壹亿零壹佰零壹万零壹佰零壹元零壹分"_tgbk},
    {0.11, "壹角壹分"_tgbk},
    {20.2, "贰拾元零贰角整"_tgbk},
    {1e-300, "零"_tgbk},
};

TEST(ToChineseAmount, HandlesZerosBoundsAndValuesWithoutANumber) {
    for (const auto& c : kEdges) {
        SCOPED_TRACE(c.amount);
        EXPECT_GBK_EQ(toChineseAmount(c.amount), c.expected);
    }
}

TEST(ToChineseAmount, TheLongestTextFitsItsBuffer) {
    // Fifteen nonzero digits with their units and 负: 31 characters.
    const GbkText longest = toChineseAmount(-9999999999999.99);
    EXPECT_EQ(longest.size(), 62u);
}

}  // namespace
}  // namespace daxie::testing
