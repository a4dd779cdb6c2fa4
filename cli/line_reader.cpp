#include "cli/line_reader.h"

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
    filled_ = std::fread(block_.data(), 1, block_.size(), stream_);
    return filled_ > 0;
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
