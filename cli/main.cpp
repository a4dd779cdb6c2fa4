// daxie: Chinese uppercase amounts on the command line, one line of output
// for each amount argument or each line of standard input.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli/encoding.h"
#include "cli/json.h"
#include "cli/line_reader.h"
#include "cli/options.h"
#include "converter/digit_count.h"
#include "daxie/version.h"
#include "primitives/amount.h"
#include "primitives/half_width.h"
#include "primitives/parse_number.h"

namespace daxie::cli {
namespace {

// Buffers the output and writes it in blocks, or line by line to a terminal
// so that a person typing amounts sees each answer at once.
class Output {
public:
    explicit Output(std::FILE* stream) : stream_(stream), lineBuffered_(isatty(fileno(stream)) != 0) {
        buffer_.reserve(kBlock + 4096);
    }
    ~Output() { flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    std::string& buffer() { return buffer_; }
    void endLine() {
        buffer_ += '\n';
        if (lineBuffered_ || buffer_.size() >= kBlock) flush();
    }
    bool flush() {
        const bool written = std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) == buffer_.size();
        buffer_.clear();
        return std::fflush(stream_) == 0 && written;
    }

private:
    static constexpr std::size_t kBlock = 1 << 16;
    std::FILE* stream_;
    bool lineBuffered_;
    std::string buffer_;
};

class Daxie {
public:
    Daxie(const Options& options, Output& output) : options_(options), output_(output) {}

    // Converts one amount text and writes its line; false for invalid input.
    bool convert(std::string_view raw, const char* source, std::size_t number) {
        raw = raw.substr(0, raw.find('\0'));  // the input box holds a C string
        std::optional<GbkText> converted;
        if (options_.encoding == Encoding::utf8) {
            converted = converter_.toGbk(raw);
            if (!converted) {
                std::fprintf(stderr, "daxie: %s %zu: not valid UTF-8\n", source, number);
                if (options_.json) output_.buffer() += R"({"error": "not valid UTF-8"})";
                output_.endLine();
                return false;
            }
        }
        const std::string_view gbk = converted ? std::string_view(*converted) : raw;
        const double amount = parseNumber(gbk);
        const GbkText result = toChineseAmount(amount);
        if (options_.json) {
            writeJson(raw, gbk, amount, result);
        } else {
            writeText(result);
        }
        output_.endLine();
        return true;
    }

private:
    void writeText(std::string_view gbk) {
        if (options_.encoding == Encoding::gbk) {
            output_.buffer() += gbk;
        } else {
            output_.buffer() += converter_.toUtf8(gbk);
        }
    }

    void writeJson(std::string_view raw, std::string_view gbk, double amount, std::string_view result) {
        const GbkText normalised = toHalfWidth(gbk);
        std::string& out = output_.buffer();
        out += R"({"input": )";
        appendJsonString(out, options_.encoding == Encoding::utf8 ? std::string(raw) : converter_.toUtf8(raw));
        out += R"(, "normalised": )";
        appendJsonString(out, converter_.toUtf8(normalised));
        out += R"(, "amount": )";
        appendJsonNumber(out, amount);
        out += R"(, "digits": )";
        out += std::to_string(countDigits(normalised));
        out += R"(, "result": )";
        appendJsonString(out, converter_.toUtf8(result));
        out += '}';
    }

    const Options& options_;
    Output& output_;
    Converter converter_;
};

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
    Daxie daxie(options, output);
    bool allValid = true;
    if (!options.amounts.empty()) {
        for (std::size_t i = 0; i < options.amounts.size(); ++i) {
            allValid &= daxie.convert(options.amounts[i], "argument", i + 1);
        }
    } else {
        LineReader lines(STDIN_FILENO);
        std::string_view line;
        for (std::size_t number = 1; lines.next(line); ++number) {
            allValid &= daxie.convert(line, "line", number);
        }
        if (lines.failed()) {
            std::fputs("daxie: cannot read standard input\n", stderr);
            allValid = false;
        }
    }
    if (!output.flush()) {
        std::fputs("daxie: cannot write standard output\n", stderr);
        return 1;
    }
    return allValid ? 0 : 1;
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
