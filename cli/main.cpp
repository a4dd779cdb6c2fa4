// daxie: Chinese uppercase amounts on the command line, one line of output
// for each input word or each line of standard input: amounts written in
// uppercase, uppercase read back, or the two checked against each other.

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "cli/line_reader.h"
#include "cli/modes.h"
#include "cli/options.h"
#include "cli/session.h"
#include "daxie/version.h"

namespace daxie::cli {
namespace {

// Runs one input through the mode; false if it failed.
using LineHandler = std::function<bool(std::string_view raw, Where where)>;

// The input up to its first NUL, as the window's input box holds a C string.
std::string_view asCString(std::string_view raw) { return raw.substr(0, raw.find('\0')); }

// Each word, or each line of standard input; false if any failed or the
// input could not be read. skipBom drops a UTF-8 byte order mark before the
// first line, which spreadsheets put at the start of the files they export.
bool forEachInput(const std::vector<std::string_view>& words, const LineHandler& handle, bool skipBom) {
    bool allPassed = true;
    if (!words.empty()) {
        for (std::size_t i = 0; i < words.size(); ++i) allPassed &= handle(asCString(words[i]), {"argument", i + 1});
        return allPassed;
    }
    LineReader lines(STDIN_FILENO);
    std::string_view line;
    for (std::size_t number = 1; lines.next(line); ++number) {
        if (number == 1 && skipBom && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        allPassed &= handle(asCString(line), {"line", number});
    }
    if (lines.failed()) {
        std::fputs("daxie: cannot read standard input\n", stderr);
        allPassed = false;
    }
    return allPassed;
}

// The exit status of the mode's run: 0 when every input passed; for the
// check of one AMOUNT and TEXT, 2 when AMOUNT is no amount of money.
int runMode(const Options& options, Session& session) {
    if (options.mode == Mode::check && !options.words.empty()) {
        switch (checkPair(session, options.words[0], options.words[1], {"argument", 2})) {
            case CheckOutcome::match:
                return 0;
            case CheckOutcome::failed:
                return 1;
            case CheckOutcome::notAnAmount:
                return 2;
        }
    }
    const LineHandler handle = [&](std::string_view raw, Where where) {
        switch (options.mode) {
            case Mode::convert:
                return convertLine(session, raw, where);
            case Mode::reverse:
                return reverseLine(session, raw, where);
            case Mode::check:
                break;
        }
        return checkLedgerLine(session, raw, where) == CheckOutcome::match;
    };
    // The window's reading, kept exactly, takes the mark as text.
    const bool skipBom = options.encoding == Encoding::utf8 && !options.lenient;
    return forEachInput(options.words, handle, skipBom) ? 0 : 1;
}

int run(int argc, char** argv) {
    const auto parsed = parseOptions(argc, argv);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        std::fprintf(stderr, "daxie: %s\n%.*s", error->message.c_str(), static_cast<int>(kUsage.size()), kUsage.data());
        return 2;
    }
    const auto& options = std::get<Options>(parsed);
    if (options.help) {
        std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("daxie " DAXIE_VERSION_TEXT);
        return 0;
    }

    Output output(stdout);
    Session session(options, output);
    const int status = runMode(options, session);
    if (!output.flush()) {
        std::fputs("daxie: cannot write standard output\n", stderr);
        return 1;
    }
    return status;
}

}  // namespace
}  // namespace daxie::cli

int main(int argc, char** argv) {
    try {
        return daxie::cli::run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("daxie: out of memory\n", stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "daxie: %s\n", error.what());
    }
    return 1;
}
