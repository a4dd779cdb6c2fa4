#pragma once

// What every mode of daxie shares: the buffered output, the one place where
// input becomes code page 936 and code page 936 becomes what the terminal
// shows, and the messages on standard error that name an input's place.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "encoding/gbk_converter.h"
#include "primitives/gbk_text.h"

namespace daxie::cli {

// Buffers the output and writes it in blocks, or line by line to a terminal
// so that a person typing amounts sees each answer at once.
class Output {
public:
    explicit Output(std::FILE* stream);
    ~Output() { flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    std::string& buffer() { return buffer_; }
    void endLine() {
        buffer_ += '\n';
        if (lineBuffered_ || buffer_.size() >= kBlock) flush();
    }
    bool flush();

private:
    static constexpr std::size_t kBlock = 1 << 16;
    std::FILE* stream_;
    bool lineBuffered_;
    std::string buffer_;
};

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
    // Storage for the plain number of each money amount, kept from line to line.
    std::string& number() { return number_; }
    void endLine() { output_.endLine(); }

    // The input in code page 936; nothing if it is not valid UTF-8 (in utf-8
    // mode). ¥, which code page
    // 936 lacks, becomes its full-width twin ￥ unless the reading is the
    // window's.
    std::optional<GbkText> toGbk(std::string_view raw);
    // Code page 936 text as the terminal shows it: UTF-8, or as it is in gbk mode.
    std::string display(std::string_view gbk);
    // Code page 936 text in UTF-8, as JSON carries it in either mode.
    std::string utf8(std::string_view gbk) { return converter_.toUtf8(gbk); }
    // The raw input as a JSON string.
    void appendJsonInput(std::string_view raw);

    // "daxie: line 3: <message>" on standard error; the message is in the
    // terminal's encoding.
    void diagnose(Where where, std::string_view message);
    // The invalid UTF-8 message and its output line (empty, or a JSON error).
    void reportInvalidUtf8(Where where);

private:
    const Options& options_;
    Output& output_;
    encoding::GbkConverter converter_;
    std::string number_;
};

}  // namespace daxie::cli
