#include "cli/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace daxie::cli {

namespace {

std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

bool LineReader::refill() {
    position_ = 0;
    filled_ = 0;
    // After an end of input at a terminal (Ctrl+D) a further read would wait
    // for more typing: the first end is the end.
    while (!ended_) {
        const ssize_t got = ::read(fd_, block_.data(), block_.size());
        if (got > 0) {
            filled_ = static_cast<std::size_t>(got);
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        ended_ = true;
        failed_ = got < 0;
    }
    return false;
}

bool LineReader::next(std::string_view& line) {
    longLine_.clear();
    bool started = false;  // some bytes of this line were read
    for (;;) {
        if (position_ == filled_ && !refill()) {
            if (!started) return false;
            line = withoutCarriageReturn(longLine_);  // the last line, without LF
            return true;
        }
        const char* begin = block_.data() + position_;
        const std::size_t available = filled_ - position_;
        const auto* end = static_cast<const char*>(std::memchr(begin, '\n', available));
        if (end == nullptr) {
            longLine_.append(begin, available);
            position_ = filled_;
            started = true;
            continue;
        }
        const auto length = static_cast<std::size_t>(end - begin);
        position_ += length + 1;
        if (!started) {
            line = withoutCarriageReturn({begin, length});  // the common case: no copy
        } else {
            longLine_.append(begin, length);
            line = withoutCarriageReturn(longLine_);
        }
        return true;
    }
}

}  // namespace daxie::cli
