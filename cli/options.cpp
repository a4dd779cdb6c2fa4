/*
 * Turns the command line into Options or a UsageError in one pass: words are matched in order, and
 * the first unknown option or clashing mode ends the parse at once. Combinations that no single
 * word can judge are tested only after the loop, by checked. A run that asks for help or the
 * version skips those tests, so --help --strict --reverse still gets its usage text rather than an
 * error.
 */
#include "cli/options.h"

#include "cli/echo.h"

namespace daxie::cli {
namespace {

// The first rule that fails wins, so --strict --reverse --lenient reports --strict. Words matter
// only for --check: two are a pair, none means standard input, and one or three are refused.
std::variant<Options, UsageError> checked(Options options) {
    if (options.strict && options.mode != Mode::check) return UsageError{"--strict goes with --check"};
    if (options.lenient && options.date) return UsageError{"--lenient is for amounts, not with --date"};
    if (options.lenient && options.mode != Mode::convert) {
        return UsageError{"--lenient is for converting amounts, not with --reverse or --check"};
    }
    if (options.mode == Mode::check && options.words.size() != 0 && options.words.size() != 2) {
        return UsageError{"--check takes AMOUNT and TEXT, or neither to read AMOUNT<TAB>TEXT lines"};
    }
    return options;
}

}  // namespace

std::variant<Options, UsageError> parseOptions(int argc, char** argv) {
    Options options;
    bool optionsEnded = false;
    bool modeGiven = false;
    // False only when a different mode was given before; --check given twice is accepted.
    const auto setMode = [&](Mode mode) {
        const bool clash = modeGiven && options.mode != mode;
        options.mode = mode;
        modeGiven = true;
        return !clash;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // -h is taken before the test for inputs, but after a lone -- it is an input like any
        // other.
        if (!optionsEnded && word == "-h") {
            options.help = true;  // what people type first; "-h" is no amount anyone means
        } else if (optionsEnded || !word.starts_with("--")) {
            options.words.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--json") {
            options.json = true;
        } else if (word == "--help") {
            options.help = true;
        } else if (word == "--version") {
            options.version = true;
        } else if (word == "--lenient") {
            options.lenient = true;
        } else if (word == "--strict") {
            options.strict = true;
        } else if (word == "--date") {
            options.date = true;
        } else if (word == "--reverse" || word == "--check") {
            if (!setMode(word == "--reverse" ? Mode::reverse : Mode::check)) {
                return UsageError{"--reverse and --check do not go together"};
            }
        } else if (word == "--encoding=utf-8" || word == "--encoding=UTF-8" || word == "--encoding=utf8") {
            options.encoding = Encoding::utf8;
        } else if (word == "--encoding=gbk" || word == "--encoding=GBK") {
            options.encoding = Encoding::gbk;
        } else if (word.starts_with("--encoding")) {
            return UsageError{"unknown encoding in " + echoed(word, Encoding::utf8) + " (utf-8 or gbk)"};
        } else {
            return UsageError{"unknown option " + echoed(word, Encoding::utf8)};
        }
    }
    if (options.help || options.version) return options;
    return checked(options);
}

}  // namespace daxie::cli
