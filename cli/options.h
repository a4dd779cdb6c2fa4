#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace daxie::cli {

enum class Encoding { utf8, gbk };

// What daxie does with each input: write the amount in uppercase, read
// uppercase back into an amount, or check that uppercase says an amount.
enum class Mode { convert, reverse, check };

struct Options {
    Mode mode = Mode::convert;
    Encoding encoding = Encoding::utf8;
    bool json = false;
    bool lenient = false;  // convert: the window's reading of any text
    bool strict = false;   // check: a warning fails the row
    bool date = false;     // dates of issue instead of amounts
    bool help = false;
    bool version = false;
    std::vector<std::string_view> words;  // empty: read standard input
};

struct UsageError {
    std::string message;
};

// Words that start with "--", and "-h", are options up to a lone "--"; every
// other word, "-5" and "-" included, is an input. --check takes none (read
// standard input) or exactly two, AMOUNT and TEXT.
std::variant<Options, UsageError> parseOptions(int argc, char** argv);

inline constexpr std::string_view kUsage =
    "usage: daxie [--encoding=utf-8|gbk] [--json] [--lenient] [AMOUNT...]\n"
    "       daxie --date [--encoding=utf-8|gbk] [--json] [DATE...]\n"
    "       daxie --reverse [--date] [--encoding=utf-8|gbk] [--json] [TEXT...]\n"
    "       daxie --check [--date] [--strict] [--encoding=utf-8|gbk] [--json] [AMOUNT TEXT | DATE TEXT]\n"
    "\n"
    "Writes each AMOUNT, or each line of standard input, in Chinese uppercase\n"
    "financial numerals, one line each: daxie 1234.5 prints 壹仟贰佰叁拾肆元伍角整.\n"
    "An AMOUNT is a money amount: digits, optionally grouped by commas in threes,\n"
    "a decimal part, an exponent, a sign, ¥ or ￥ in front, 元 behind, full-width\n"
    "forms too. Anything else is an error: an empty line, a message, exit status 1.\n"
    "\n"
    "  --date            write each DATE (YYYY-MM-DD, or today) as a cheque's date of\n"
    "                    issue: daxie --date 2026-01-15 prints 贰零贰陆年零壹月壹拾伍日\n"
    "  --reverse         read each TEXT, or each line, of uppercase numerals back:\n"
    "                    107000.53, or 2026-01-15 for a date; warnings and errors on\n"
    "                    standard error\n"
    "  --check           does TEXT write exactly AMOUNT (at most two decimals), or\n"
    "                    DATE? Exit status 0 on a match, 1 otherwise, 2 for an AMOUNT\n"
    "                    that is no amount of money or a DATE that is no date. Without\n"
    "                    them, checks each line AMOUNT<TAB>TEXT or DATE<TAB>TEXT of\n"
    "                    standard input\n"
    "  --strict          with --check: a text that breaks a writing rule fails\n"
    "  --lenient         read each AMOUNT as the window does: the number at its start,\n"
    "                    the rest ignored, 0 without one\n"
    "  --encoding=utf-8  input and output in UTF-8 (the default)\n"
    "  --encoding=gbk    input and output in code page 936 (GBK)\n"
    "  --json            one JSON object a line\n"
    "  -h, --help        this text\n"
    "  --version         the version\n"
    "  --                the words after it are inputs, even if they start with --\n";

}  // namespace daxie::cli
