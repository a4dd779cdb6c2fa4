// parseChineseAmount on any bytes, and on texts made only of the characters
// that amounts hold, where random bytes would seldom reach the deep paths.
// A reading is either an amount or a failure that points into the text; an
// amount is within the range and, written again by toChineseAmountOfFen,
// reads back to itself without a warning.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "primitives/amount.h"
#include "primitives/fen.h"
#include "primitives/gbk_literal.h"
#include "primitives/parse_chinese_amount.h"

namespace {

using namespace daxie;
using daxie::fuzz::Violation;

// The characters of amounts, a few forbidden ones and blanks: a byte picks one.
constexpr std::string_view kAlphabet[] = {
    "零"_gbk, "壹"_gbk, "贰"_gbk, "叁"_gbk,     "肆"_gbk, "伍"_gbk, "陆"_gbk, "柒"_gbk, "捌"_gbk, "玖"_gbk, "拾"_gbk,
    "佰"_gbk, "仟"_gbk, "万"_gbk, "亿"_gbk,     "元"_gbk, "角"_gbk, "分"_gbk, "整"_gbk, "负"_gbk, "零"_gbk, "零"_gbk,
    "拾"_gbk, "万"_gbk, "元"_gbk, "人民币"_gbk, "圆"_gbk, "正"_gbk, " ",      "1",      "貳"_gbk, "億"_gbk};

void check(std::string_view text) {
    const ChineseAmountReading reading = parseChineseAmount(text);
    const auto fail = [&](const char* what) { Violation(what).text("text", text).stop(); };
    if (reading.fen.has_value() == reading.failure.has_value()) fail("neither or both of an amount and a failure");
    for (const AmountWarning& warning : reading.warnings) {
        if (warning.position > text.size()) fail("a warning beyond the text");
        describeAmountWarning(warning, text);
    }
    if (reading.failure) {
        const AmountFailure& failure = *reading.failure;
        if (failure.position > text.size()) fail("a failure beyond the text");
        if (text.substr(failure.position, failure.character.size()) != failure.character) {
            fail("the character named is not the one at the position");
        }
        if (describeAmountFailure(failure, text).empty()) fail("an empty message");
        return;
    }
    const std::int64_t fen = *reading.fen;
    if (fen > kLargestFen || fen < -kLargestFen) fail("an amount beyond the range");
    const GbkText written = toChineseAmountOfFen(fen);
    const ChineseAmountReading again = parseChineseAmount(written);
    if (!again.fen || *again.fen != fen || !again.warnings.empty()) {
        Violation("the amount written again does not read back to itself")
            .text("text", text)
            .text("written", written)
            .stop();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(daxie::fuzz::textOf(data, size));
    std::string spelt;
    for (std::size_t i = 0; i < size; ++i) spelt += kAlphabet[data[i] % std::size(kAlphabet)];
    check(spelt);
    return 0;
}
