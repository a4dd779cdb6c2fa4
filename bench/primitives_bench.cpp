/*
 * Times the conversion and parsing primitives with Google Benchmark. The inputs come from
 * fixed-seed mt19937_64 generators, so every run sees the same values. Each loop steps through a
 * 4096-entry table with i++ % size, so each iteration takes the next input. DoNotOptimize keeps
 * each result from being discarded. The parse benchmarks read back texts that the program's own
 * formatters wrote, such as cheque dates from toChequeDate and amount texts from
 * toChineseAmountOfFen.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "primitives/amount.h"
#include "primitives/cheque_date.h"
#include "primitives/date_time.h"
#include "primitives/half_width.h"
#include "primitives/iso_date.h"
#include "primitives/money_amount.h"
#include "primitives/parse_cheque_date.h"
#include "primitives/parse_chinese_amount.h"
#include "primitives/parse_number.h"

namespace daxie {
namespace {

// The seed is fixed at 42, so the table is the same on every run.
std::vector<double> amounts() {
    std::mt19937_64 random(42);
    std::vector<double> values(4096);
    // The remainder is an integer below 10^15, and dividing by 100 gives an amount up to
    // 9999999999999.99 with two decimals; for example, 123456 becomes 1234.56.
    for (auto& v : values) v = static_cast<double>(random() % 1'000'000'000'000'000) / 100.0;
    return values;
}

void BM_ToChineseAmount(benchmark::State& state) {
    const auto values = amounts();
    std::size_t i = 0;
    // The index wraps with the table's size, so the loop never runs past its 4096 entries however
    // many iterations it makes.
    for (auto _ : state) benchmark::DoNotOptimize(toChineseAmount(values[i++ % values.size()]));
}
BENCHMARK(BM_ToChineseAmount);

void BM_ParseNumber(benchmark::State& state) {
    std::vector<std::string> texts;
    // std::to_string formats with six decimals, so 1234.56 gives "1234.560000", and the parser
    // sees trailing zeros on every input.
    for (const double v : amounts()) texts.push_back(std::to_string(v));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(parseNumber(texts[i++ % texts.size()]));
}
BENCHMARK(BM_ParseNumber);

void BM_ParseNumberFullWidth(benchmark::State& state) {
    // "　１２３４５．８９": an ideographic space and full-width digits.
    const std::string text = "\xA1\xA1\xA3\xB1\xA3\xB2\xA3\xB3\xA3\xB4\xA3\xB5\xA3\xAE\xA3\xB8\xA3\xB9";
    for (auto _ : state) benchmark::DoNotOptimize(parseNumber(text));
}
BENCHMARK(BM_ParseNumberFullWidth);

void BM_ParseChineseAmount(benchmark::State& state) {
    // The program's own texts of 20 characters (40 bytes), for amounts across the range.
    std::vector<std::string> texts;
    std::mt19937_64 random(20);
    while (texts.size() < 4096) {
        // A remainder modulo 10^10 is a count of fen; only texts of exactly 40 bytes are kept, so
        // every parse in the loop reads the same length.
        const GbkText text = toChineseAmountOfFen(static_cast<std::int64_t>(random() % 10'000'000'000));
        if (text.size() == 40) texts.push_back(text);
    }
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(parseChineseAmount(texts[i++ % texts.size()]));
    // One item per iteration, so the report gives parses per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ParseChineseAmount);

void BM_ReadMoneyAmount(benchmark::State& state) {
    const std::vector<std::string> texts = {"1,234,567.89", "-12.30", "1.5E+07",
                                            "\xA3\xA4"
                                            "1234.5",
                                            "987654321"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(readMoneyAmount(texts[i++ % texts.size()]));
}
BENCHMARK(BM_ReadMoneyAmount);

void BM_ToHalfWidth(benchmark::State& state) {
    // Half full-width digits, half Chinese characters and ASCII.
    std::string text;
    // Each pass appends 6 bytes, so the text can pass range(0) by up to 5 bytes; for example, 16
    // gives 18 bytes, while SetBytesProcessed counts range(0).
    while (text.size() < static_cast<std::size_t>(state.range(0)))
        text +=
            "\xA3\xB1"
            "12\xD2\xBC";
    for (auto _ : state) benchmark::DoNotOptimize(toHalfWidth(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
// The sizes are 16 bytes, 1 KiB and 1 MiB.
BENCHMARK(BM_ToHalfWidth)->Arg(16)->Arg(1 << 10)->Arg(1 << 20);

void BM_DateTimeToText(benchmark::State& state) {
    // One fixed value is built once outside the loop, so only the formatting is timed.
    const DateTime value = dateTimeFromFields({2023, 3, 15, 14, 7, 9});
    for (auto _ : state) benchmark::DoNotOptimize(dateTimeToText(value));
}
BENCHMARK(BM_DateTimeToText);

// Dates of 1900 to 2100, in random order.
std::vector<CalendarDate> dates() {
    std::mt19937_64 random(15);
    std::vector<CalendarDate> values(4096);
    for (auto& d : values) {
        // 201 years, from 1900 to 2100 inclusive.
        d.year = 1900 + static_cast<int>(random() % 201);
        d.month = 1 + static_cast<int>(random() % 12);
        // The day is drawn below daysInMonth, so every date exists; for example, month 4 with 30
        // days gives a day of 1 to 30.
        d.day = 1 + static_cast<int>(random() % static_cast<unsigned>(daysInMonth(d.year, d.month)));
    }
    return values;
}

void BM_ToChequeDate(benchmark::State& state) {
    const auto values = dates();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(toChequeDate(values[i++ % values.size()]));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ToChequeDate);

void BM_ParseChequeDate(benchmark::State& state) {
    std::vector<GbkText> texts;
    // When toChequeDate has no value, the entry is the empty text, and its parse is timed too.
    for (const CalendarDate& d : dates()) texts.push_back(toChequeDate(d).value_or(""));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(parseChequeDate(texts[i++ % texts.size()]));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ParseChequeDate);

void BM_ReadIsoDate(benchmark::State& state) {
    std::vector<std::string> texts;
    // The ISO texts are written from the same dates, so readIsoDate reads back what isoDateText
    // formatted.
    for (const CalendarDate& d : dates()) texts.push_back(isoDateText(d));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(readIsoDate(texts[i++ % texts.size()]));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ReadIsoDate);

}  // namespace
}  // namespace daxie

BENCHMARK_MAIN();
