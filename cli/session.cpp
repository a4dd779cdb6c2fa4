#include "cli/session.h"

#include <unistd.h>

#include "cli/json.h"
#include "primitives/yen_sign.h"

namespace daxie::cli {

Output::Output(std::FILE* stream) : stream_(stream), lineBuffered_(isatty(fileno(stream)) != 0) {
    buffer_.reserve(kBlock + 4096);
}

bool Output::flush() {
    const bool written = std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) == buffer_.size();
    buffer_.clear();
    return std::fflush(stream_) == 0 && written;
}

std::optional<GbkText> Session::toGbk(std::string_view raw) {
    if (options_.encoding == Encoding::gbk) return GbkText(raw);
    if (options_.lenient || raw.find("\xC2\xA5") == std::string_view::npos) return converter_.toGbk(raw);
    return converter_.toGbk(withFullWidthYen(raw));
}

std::string Session::display(std::string_view gbk) {
    return options_.encoding == Encoding::gbk ? std::string(gbk) : converter_.toUtf8(gbk);
}

void Session::appendJsonInput(std::string_view raw) {
    appendJsonString(out(), options_.encoding == Encoding::utf8 ? std::string(raw) : converter_.toUtf8(raw));
}

void Session::diagnose(Where where, std::string_view message) {
    std::fprintf(stderr, "daxie: %s %zu: %.*s\n", where.source, where.number, static_cast<int>(message.size()),
                 message.data());
}

void Session::reportInvalidUtf8(Where where) {
    diagnose(where, "not valid UTF-8");
    if (options_.json) out() += R"({"error": "not valid UTF-8"})";
    endLine();
}

}  // namespace daxie::cli
