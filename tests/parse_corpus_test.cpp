// Every decimal string of the public parse corpus must give exactly its
// correctly rounded double, also with a sign, leading blanks, full-width
// digits and text after the number.

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "primitives/parse_number.h"
#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

// text is the decimal string as the corpus gives it; bits is the IEEE-754 bit pattern of the
// double it must produce.
struct CorpusLine {
    std::string text;
    std::uint64_t bits;
};

std::vector<CorpusLine> loadCorpus() {
    namespace fs = std::filesystem;
    // DAXIE_PARSE_CORPUS is a path string known at compile time. directory_iterator throws if
    // either folder is missing, which fails the first test that loads the corpus.
    const fs::path root = DAXIE_PARSE_CORPUS;
    std::vector<CorpusLine> lines;
    // The two folders lay out their fields differently: the expected bits are the third field in
    // fxx and the first in f64-legacy. In both, the decimal string is the last field.
    for (const auto& [folder, bitsField] : {std::pair{"fxx", 2}, std::pair{"f64-legacy", 0}}) {
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            if (entry.path().extension() != ".txt") continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::istringstream fields(line);
                std::vector<std::string> parts;
                for (std::string part; fields >> part;) parts.push_back(part);
                // The bits field is read as hexadecimal.
                lines.push_back({parts.back(), std::stoull(parts[static_cast<std::size_t>(bitsField)], nullptr, 16)});
            }
        }
    }
    return lines;
}

const std::vector<CorpusLine>& corpus() {
    // Loaded once, on the first call, and shared by every test in the program; a function-local
    // static is initialised only once, even under threads.
    static const std::vector<CorpusLine> lines = loadCorpus();
    return lines;
}

// ASCII digits, point and exponent letters as their full-width forms (row A3).
std::string fullWidth(std::string_view ascii) {
    // Each ASCII byte c becomes two bytes, 0xA3 and then c + 0x80; for example, '1' (0x31) becomes
    // 0xA3 0xB1.
    std::string out;
    for (const char c : ascii) {
        out += '\xA3';
        out += static_cast<char>(static_cast<unsigned char>(c) + 0x80);
    }
    return out;
}

void expectAll(std::string_view form, std::string (*make)(const std::string&), bool negate) {
    std::size_t failures = 0;
    for (const auto& line : corpus()) {
        // A leading minus must give exactly the negated value, which is the same bits with bit 63
        // flipped; this also requires -0 for the strings that read as zero.
        const std::uint64_t expected = negate ? line.bits ^ (std::uint64_t{1} << 63) : line.bits;
        // Bits are compared instead of values, so a +0 read as -0 counts as a failure.
        const std::uint64_t actual = std::bit_cast<std::uint64_t>(parseNumber(make(line.text)));
        // Every mismatch is counted, but only the first ten are printed, which keeps a broken
        // parser from flooding the log.
        if (actual != expected && ++failures <= 10) {
            ADD_FAILURE() << form << " of \"" << line.text << "\": got " << std::hex << actual << ", expected "
                          << expected;
        }
    }
    EXPECT_EQ(failures, 0u) << form;
}

// 200000 is the total for both folders together.
TEST(ParseNumberCorpus, HasTheWholeCorpus) { EXPECT_EQ(corpus().size(), 200000u) << "corpus at " DAXIE_PARSE_CORPUS; }

TEST(ParseNumberCorpus, PlainStrings) {
    expectAll(
        "plain", [](const std::string& s) { return s; }, false);
}

TEST(ParseNumberCorpus, SignedStrings) {
    expectAll(
        "minus", [](const std::string& s) { return "-" + s; }, true);
    expectAll(
        "plus", [](const std::string& s) { return "+" + s; }, false);
}

TEST(ParseNumberCorpus, LeadingBlanksAndTrailingText) {
    // The text after the number, such as x1, e+ or ,5, must end the reading without changing the
    // value; an exponent letter with no digits after it is ignored.
    expectAll(
        "blanks", [](const std::string& s) { return " \t\r\n" + s; }, false);
    expectAll(
        "ideographic space and yuan", [](const std::string& s) { return str("　"_tgbk) + s + str("元"_tgbk); }, false);
    expectAll(
        "trailing letters", [](const std::string& s) { return s + "x1"; }, false);
    expectAll(
        "trailing exponent letter", [](const std::string& s) { return s + "e+"; }, false);
    expectAll(
        "trailing comma", [](const std::string& s) { return s + ",5"; }, false);
}

TEST(ParseNumberCorpus, FullWidthForms) {
    expectAll(
        "full width", [](const std::string& s) { return fullWidth(s); }, false);
    expectAll(
        "full-width minus", [](const std::string& s) { return str("－"_tgbk) + fullWidth(s); }, true);
}

TEST(ParseNumberCorpus, DExponents) {
    expectAll(
        "d exponent",
        [](const std::string& s) {
            std::string out = s;
            // Swaps e and E for d and D, which the parser must read as the same exponent.
            for (char& c : out) c = (c == 'e') ? 'd' : (c == 'E') ? 'D' : c;
            return out;
        },
        false);
}

}  // namespace
}  // namespace daxie::testing
