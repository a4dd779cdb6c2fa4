#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace daxie::cli {

enum class Encoding { utf8, gbk };

struct Options {
    Encoding encoding = Encoding::utf8;
    bool json = false;
    bool help = false;
    bool version = false;
    std::vector<std::string_view> amounts;  // empty: read standard input
};

struct UsageError {
    std::string message;
};

// Words that start with "--", and "-h", are options up to a lone "--"; every
// other word, "-5" and "-" included, is an amount.
std::variant<Options, UsageError> parseOptions(int argc, char** argv);

inline constexpr std::string_view kUsage =
    "usage: daxie [--encoding=utf-8|gbk] [--json] [AMOUNT...]\n"
    "\n"
    "Writes each AMOUNT, or each line of standard input, in Chinese uppercase\n"
    "financial numerals, one line each: daxie 1234.5 prints 壹仟贰佰叁拾肆元伍角整.\n"
    "\n"
    "  --encoding=utf-8  input and output in UTF-8 (the default)\n"
    "  --encoding=gbk    input and output in code page 936 (GBK)\n"
    "  --json            one JSON object a line: input, normalised, amount, digits, result\n"
    "  -h, --help        this text\n"
    "  --version         the version\n"
    "  --                the words after it are amounts, even if they start with --\n";

}  // namespace daxie::cli
