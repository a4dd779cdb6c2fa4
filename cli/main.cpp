// daxie: Chinese uppercase amounts on the command line, one line of output
// for each input word or each line of standard input: amounts written in
// uppercase, uppercase read back, or the two checked against each other.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "cli/input_start.h"
#include "cli/line_reader.h"
#include "cli/modes.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/session.h"
#include "daxie/version.h"

namespace daxie::cli {
namespace {

// Runs one input through the mode; false if it failed.
using LineHandler = std::function<bool(std::string_view raw, Where where)>;

// Each word, or each line of standard input; false if any failed or the
// input could not be read. The output is flushed whenever reading would
// wait, so that a program that writes a line and waits for its answer
// gets it.
bool forEachInput(const Options& options, Session& session, Output& output, const LineHandler& handle) {
    bool allPassed = true;
    if (!options.words.empty()) {
        for (std::size_t i = 0; i < options.words.size(); ++i) {
            allPassed &= handle(options.words[i], {"argument", i + 1});
        }
        return allPassed;
    }
    LineReader lines(STDIN_FILENO, [&output] { output.flush(); });
    const std::string_view start = lines.start();
    if (looksLikeUtf16(start)) {
        std::fputs(
            "daxie: standard input looks like UTF-16; give it in UTF-8 (or code page 936 with "
            "--encoding=gbk)\n",
            stderr);
        return false;
    }
    // Spreadsheets put a byte order mark at the start of the UTF-8 files
    // they export; it is no part of the first line.
    if (options.encoding == Encoding::utf8 && start.starts_with(kUtf8ByteOrderMark)) {
        lines.skip(kUtf8ByteOrderMark.size());
    }
    Line line;
    for (std::size_t number = 1; lines.next(line); ++number) {
        const Where where{"line", number};
        if (line.tooLong) {
            session.reject(where, "longer than 1 MiB");
            allPassed = false;
        } else {
            allPassed &= handle(line.text, where);
        }
    }
    if (lines.failed()) {
        std::fprintf(stderr, "daxie: cannot read standard input: %s\n", std::strerror(lines.error()));
        allPassed = false;
    }
    return allPassed;
}

// The input as the mode reads it. The window's reading ends a text at its
// first NUL, as its input box does; the strict ones refuse a NUL, which no
// amount holds and which would otherwise cut the text silently.
std::optional<std::string_view> readable(const Options& options, Session& session, std::string_view raw, Where where) {
    const std::size_t nul = raw.find('\0');
    if (nul == std::string_view::npos) return raw;
    if (options.lenient) return raw.substr(0, nul);
    session.reject(where, "contains a NUL byte", raw);
    return std::nullopt;
}

// The exit status of the mode's run: 0 when every input passed; for the
// check of one AMOUNT and TEXT, 2 when AMOUNT is no amount of money.
int runMode(const Options& options, Session& session, Output& output) {
    if (options.mode == Mode::check && !options.words.empty()) {
        switch (checkPair(session, options.words[0], {"argument", 1}, options.words[1], {"argument", 2})) {
            case CheckOutcome::match:
                return 0;
            case CheckOutcome::failed:
                return 1;
            case CheckOutcome::notAnAmount:
                return 2;
        }
    }
    const LineHandler handle = [&](std::string_view raw, Where where) {
        const std::optional<std::string_view> text = readable(options, session, raw, where);
        if (!text) return false;
        switch (options.mode) {
            case Mode::convert:
                return options.date ? dateLine(session, *text, where) : convertLine(session, *text, where);
            case Mode::reverse:
                return reverseLine(session, *text, where);
            case Mode::check:
                break;
        }
        return checkLedgerLine(session, *text, where) == CheckOutcome::match;
    };
    return forEachInput(options, session, output, handle) ? 0 : 1;
}

int run(int argc, char** argv) {
    const auto parsed = parseOptions(argc, argv);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        std::fprintf(stderr, "daxie: %s\n%.*s", error->message.c_str(), static_cast<int>(kUsage.size()), kUsage.data());
        return 2;
    }
    const auto& options = std::get<Options>(parsed);
    Output output(STDOUT_FILENO);
    int status = 0;
    if (options.help) {
        output.buffer() += kUsage;
    } else if (options.version) {
        output.buffer() += "daxie " DAXIE_VERSION_TEXT "\n";
    } else {
        Session session(options, output);
        status = runMode(options, session, output);
    }
    output.finish();
    return status;
}

}  // namespace
}  // namespace daxie::cli

int main(int argc, char** argv) {
    try {
        return daxie::cli::run(argc, argv);
    } catch (const daxie::cli::OutputFailure& failure) {
        // A reader that has gone away wants nothing more, not even a word.
        if (failure.error != EPIPE) {
            std::fprintf(stderr, "daxie: cannot write standard output: %s\n", std::strerror(failure.error));
        }
    } catch (const std::bad_alloc&) {
        std::fputs("daxie: out of memory\n", stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "daxie: %s\n", error.what());
    }
    return 1;
}
