// toChineseAmount of any double: the fuzz bytes as a bit pattern reach NaNs,
// infinities and subnormals, the same bytes read as a number reach the
// decimals that people type. Beyond the shape of the text, the harness reads
// the numerals back as a person would and checks that they name the amount to
// the nearest 分, so a lost digit, a misplaced unit or a wrong sign shows
// even when the text looks well formed.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "primitives/amount.h"
#include "primitives/gbk_literal.h"
#include "primitives/parse_number.h"

namespace {

using namespace daxie;
using daxie::fuzz::Violation;

// The characters the text may hold; a character's code is its place here, so
// a digit's code is its value.
constexpr std::string_view kCharacters = "零壹贰叁肆伍陆柒捌玖拾佰仟万亿元角分整负溢出"_gbk;
constexpr int kZero = 0, kNine = 9, kTen = 10, kHundred = 11, kThousand = 12, kWan = 13, kYi = 14, kYuan = 15,
              kJiao = 16, kFen = 17, kWhole = 18, kMinus = 19, kOverflow1 = 20, kOverflow2 = 21;
static_assert(kCharacters.size() == 2 * (kOverflow2 + 1));

constexpr std::int64_t kMostFen = 999999999999999;  // 9999999999999.99 元

std::optional<int> codeOf(std::string_view character) {
    for (std::size_t at = 0; at < kCharacters.size(); at += 2) {
        if (kCharacters.substr(at, 2) == character) return static_cast<int>(at / 2);
    }
    return std::nullopt;
}

// The amount in 分 that the numerals (without 负 and 整) name, or nullopt if
// they are not numerals as a cheque writes them: every digit but 零 followed
// by its unit (拾佰仟 falling within a group of four, then 万, 亿 or 元, 角,
// 分), 零 only between digits and never twice in a row.
std::optional<std::int64_t> readBack(const std::vector<int>& codes) {
    if (codes.size() == 1 && codes[0] == kZero) return 0;
    std::int64_t aboveYi = 0, wanGroup = 0, group = 0, yuan = 0, fen = 0;
    int digit = -1;     // a digit not yet given its unit
    int smallUnit = 4;  // 拾 佰 仟 as 1 2 3 must fall within a group
    int stage = 0;      // 0 the 元 part, 1 after 元, 2 after 角, 3 after 分
    bool wanSeen = false, yiSeen = false, afterZero = false, anything = false;
    for (const int code : codes) {
        const bool isZero = code == kZero;
        if (isZero) {
            // 零 stands for skipped places: never first, twice, or after a digit.
            if (!anything || afterZero || digit >= 0) return std::nullopt;
            afterZero = true;
            continue;
        }
        const bool zeroBefore = afterZero;
        afterZero = false;
        anything = true;
        if (code <= kNine) {
            if (digit >= 0) return std::nullopt;
            digit = code;
            continue;
        }
        const int taken = digit;  // -1 if the unit has no digit of its own
        const std::int64_t ones = taken > 0 ? taken : 0;
        digit = -1;
        switch (code) {
            case kTen:
            case kHundred:
            case kThousand: {
                const int unit = code - kTen + 1;
                if (stage != 0 || taken < 0 || unit >= smallUnit) return std::nullopt;
                group += taken * (unit == 1 ? 10 : unit == 2 ? 100 : 1000);
                smallUnit = unit;
                break;
            }
            case kWan:
                if (stage != 0 || wanSeen || zeroBefore || group + ones == 0) return std::nullopt;
                wanGroup = (group + ones) * 10000;
                wanSeen = true, group = 0, smallUnit = 4;
                break;
            case kYi:
                if (stage != 0 || yiSeen || zeroBefore) return std::nullopt;
                aboveYi = (wanGroup + group + ones) * 100000000;
                if (aboveYi == 0) return std::nullopt;
                yiSeen = true, wanSeen = false, wanGroup = 0, group = 0, smallUnit = 4;
                break;
            case kYuan:
                if (stage != 0 || zeroBefore) return std::nullopt;
                yuan = aboveYi + wanGroup + group + ones;
                if (yuan == 0) return std::nullopt;
                stage = 1;
                break;
            case kJiao:
                if (stage > 1 || taken < 0 || (stage == 0 && aboveYi + wanGroup + group != 0)) return std::nullopt;
                fen += 10 * taken;
                stage = 2;
                break;
            case kFen:
                if (stage > 2 || taken < 0 || (stage == 0 && aboveYi + wanGroup + group != 0)) return std::nullopt;
                fen += taken;
                stage = 3;
                break;
            default:
                return std::nullopt;
        }
    }
    if (digit >= 0 || afterZero || stage == 0) return std::nullopt;
    return yuan * 100 + fen;
}

void check(double amount, std::string_view input) {
    const GbkText text = toChineseAmount(amount);
    const auto fail = [&](const char* what) {
        Violation(what).text("input", input).number("amount", amount).text("result", text).stop();
    };

    if (text.empty()) fail("empty amount text");
    if (text.size() > 62) fail("amount text longer than 62 bytes");
    if (text.size() % 2 != 0) fail("amount text of odd length");
    std::vector<int> codes;
    for (std::size_t at = 0; at + 1 < text.size(); at += 2) {
        const std::optional<int> code = codeOf(std::string_view(text).substr(at, 2));
        if (!code) fail("a character that is no numeral of an amount");
        codes.push_back(*code);
    }
    for (std::size_t k = 0; k < codes.size(); ++k) {
        if (codes[k] == kMinus && k != 0) fail("负 not first");
        if (codes[k] == kWhole && k + 1 != codes.size()) fail("整 not last");
        if ((codes[k] == kOverflow1 || codes[k] == kOverflow2) && text != "溢出"_gbk) fail("溢出 within a text");
    }

    // The bound renders and anything a whole 分 above it overflows; the last
    // few doubles in between may go either way with the rounding.
    if (text == "溢出"_gbk) {
        if (!std::isnan(amount) && std::fabs(amount) <= 9999999999999.98) fail("溢出 for an amount within the bound");
        return;
    }
    if (!std::isfinite(amount)) fail("no 溢出 for NaN or an infinity");

    const bool negative = codes.front() == kMinus;
    const std::vector<int> numerals(codes.begin() + (negative ? 1 : 0), codes.end() - (codes.back() == kWhole ? 1 : 0));
    const std::optional<std::int64_t> fen = readBack(numerals);
    if (!fen) fail("numerals that do not read back as an amount");
    if (*fen > kMostFen) fail("an amount above the bound not given as 溢出");
    // The product is exact in long double. The conversion rounds the double
    // product, lifted by 1e-12 分 so that a typed tie such as 1.005 rounds up,
    // so a value just below a half may go either way.
    const long double exact = std::fabs(static_cast<long double>(amount)) * 100;
    const long double slack = 1e-12L + exact * 0x1p-50L;
    if (std::fabs(static_cast<long double>(*fen) - exact) > 0.5L + slack) fail("the numerals name another amount");
    if (negative != (amount < 0 && *fen != 0)) fail("负 where the amount is not negative, or missing where it is");
    // A cheque closes with 整 where no 分 follow, so nothing can be added.
    if ((codes.back() == kWhole) != (*fen != 0 && *fen % 10 == 0)) fail("整 where 分 follow, or missing where none do");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = daxie::fuzz::textOf(data, size);
    check(daxie::fuzz::doubleOf(data, size), daxie::fuzz::bytesOf(data, size));
    check(parseNumber(input), input);
    return 0;
}
