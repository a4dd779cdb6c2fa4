#include "cli/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace daxie::cli {
namespace {

std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Whether a read of the descriptor would return at once (data, the end or
// an error are all there to be read).
bool readable(int fd) {
    pollfd ready{fd, POLLIN, 0};
    int answer;
    while ((answer = ::poll(&ready, 1, 0)) < 0 && errno == EINTR) {
    }
    return answer != 0;
}

}  // namespace

LineReader::LineReader(int fd, std::function<void()> beforeWait)
    : fd_(fd), beforeWait_(std::move(beforeWait)), block_(1 << 16) {}

bool LineReader::refill() {
    position_ = 0;
    filled_ = 0;
    // After an end of input at a terminal (Ctrl+D) a further read would wait
    // for more typing: the first end is the end.
    while (!ended_) {
        if (!readable(fd_)) beforeWait_();
        const ssize_t got = ::read(fd_, block_.data(), block_.size());
        if (got > 0) {
            filled_ = static_cast<std::size_t>(got);
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A non-blocking input: wait for more rather than take it for the end.
            pollfd ready{fd_, POLLIN, 0};
            while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {
            }
            continue;
        }
        ended_ = true;
        failed_ = got < 0;
        error_ = got < 0 ? errno : 0;
    }
    return false;
}

std::string_view LineReader::start() {
    if (position_ == filled_ && !refill()) return {};
    return {block_.data() + position_, filled_ - position_};
}

void LineReader::skip(std::size_t bytes) { position_ += std::min(bytes, filled_ - position_); }

bool LineReader::next(Line& line) {
    longLine_.clear();
    bool started = false;  // some bytes of this line were read
    bool tooLong = false;  // and more than the longest line: the rest is read through
    const auto finish = [&](std::string_view text) {
        text = withoutCarriageReturn(text);
        line = text.size() > kLongestLine || tooLong ? Line{{}, true} : Line{text, false};
        return true;
    };
    for (;;) {
        if (position_ == filled_ && !refill()) {
            if (!started) return false;
            return finish(longLine_);  // the last line, without LF
        }
        const char* begin = block_.data() + position_;
        const std::size_t available = filled_ - position_;
        const auto* end = static_cast<const char*>(std::memchr(begin, '\n', available));
        const std::size_t length = end == nullptr ? available : static_cast<std::size_t>(end - begin);
        position_ += end == nullptr ? length : length + 1;
        if (end != nullptr && !started) {  // the common case: a line within the block, no copy
            line = Line{withoutCarriageReturn({begin, length}), false};
            return true;
        }
        started = true;
        // One byte beyond the longest line leaves room for a CR before the LF.
        if (!tooLong && longLine_.size() + length <= kLongestLine + 1) {
            longLine_.append(begin, length);
        } else if (!tooLong) {
            tooLong = true;
            longLine_.clear();
            longLine_.shrink_to_fit();
        }
        if (end != nullptr) return finish(longLine_);
    }
}

}  // namespace daxie::cli
