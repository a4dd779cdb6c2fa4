#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daxie::cli {

// Lines of a file descriptor: a line ends at LF, a CR right before the LF is
// dropped, and a last line without LF counts. Each read takes what is there,
// up to a large block, so that a line typed at a terminal or sent slowly
// through a pipe is answered at once rather than when a block has filled.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd), block_(1 << 16) {}

    // The next line, valid until the next call; false at the end.
    bool next(std::string_view& line);
    // Whether reading stopped on an error rather than at the end.
    bool failed() const { return failed_; }

private:
    bool refill();

    int fd_;
    std::vector<char> block_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;  // the end or an error was seen: never read again
    bool failed_ = false;
    std::string longLine_;  // a line that spans blocks
};

}  // namespace daxie::cli
