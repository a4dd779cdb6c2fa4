#pragma once

// What every mode of daxie shares: the output, the one place where input
// becomes code page 936 and code page 936 becomes what the terminal shows,
// and the messages on standard error that name an input's place.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/echo.h"
#include "cli/options.h"
#include "cli/output.h"
#include "encoding/gbk_converter.h"
#include "primitives/gbk_text.h"

namespace daxie::cli {

// Where an input came from, for messages: "line 3", "argument 2".
struct Where {
    const char* source;
    std::size_t number;
};

class Session {
public:
    Session(const Options& options, Output& output) : options_(options), output_(output) {}

    const Options& options() const { return options_; }
    std::string& out() { return output_.buffer(); }
    void endLine() { output_.endLine(); }
    // Storage for the plain number of each money amount, kept from line to
    // line: most are longer than a string holds without the heap.
    std::string& number() { return number_; }

    // The input in code page 936, one character of it for each character of
    // the input; nothing if it is not valid UTF-8 (in utf-8 mode). ¥, which
    // code page 936 lacks, becomes its full-width twin ￥ unless the reading
    // is the window's; a character without a form of its own becomes "?".
    std::optional<GbkText> toGbk(std::string_view raw);
    // Code page 936 text as the terminal shows it: UTF-8, or as it is in gbk mode.
    std::string display(std::string_view gbk);
    // A message of the core about an input (it may name a character of it)
    // as the terminal shows it, harmless.
    std::string shown(std::string_view gbk) { return harmless(display(gbk), options_.encoding); }
    // Code page 936 text in UTF-8, as JSON carries it in either mode.
    std::string utf8(std::string_view gbk) { return converter_.toUtf8(gbk); }
    // The raw input as a JSON string, in UTF-8 whatever it holds.
    void appendJsonInput(std::string_view raw);
    // The raw input as a message shows it: short and safe for a terminal.
    std::string echo(std::string_view raw) const { return echoed(raw, options_.encoding); }

    // "daxie: line 3: <message>" on standard error; the message is in the
    // terminal's encoding.
    void diagnose(Where where, std::string_view message);
    // An input that cannot be taken at all: the message, and its output line
    // (an empty one, or a JSON object with the input and the error). The
    // input is left out when it is not given.
    void reject(Where where, std::string_view error, std::optional<std::string_view> raw = std::nullopt);
    // The invalid UTF-8 message and its output line.
    void reportInvalidUtf8(Where where);

private:
    const Options& options_;
    Output& output_;
    encoding::GbkConverter converter_;
    std::string number_;
};

}  // namespace daxie::cli
