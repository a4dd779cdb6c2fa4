#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace daxie::cli {

// One line of the input, without its LF (and a CR right before it).
struct Line {
    std::string_view text;  // valid until the next line is read; empty when tooLong
    bool tooLong = false;   // longer than LineReader::kLongestLine: read through, not held
};

// Lines of a file descriptor: a line ends at LF, a CR right before the LF is
// dropped, and a last line without LF counts. Each read takes what is there,
// up to a block, so that a line typed at a terminal or sent slowly through a
// pipe is answered at once rather than when a block has filled.
class LineReader {
public:
    static constexpr std::size_t kLongestLine = std::size_t{1} << 20;  // 1 MiB

    // beforeWait runs whenever the next read would have to wait for the
    // writer: the answers so far are due then.
    LineReader(int fd, std::function<void()> beforeWait);

    // The first bytes of the input (up to a block), read but not yet taken.
    std::string_view start();
    // Leaves out the first bytes of the input (a byte order mark).
    void skip(std::size_t bytes);

    // The next line; false at the end.
    bool next(Line& line);
    // Whether reading stopped on an error rather than at the end.
    bool failed() const { return failed_; }
    // The errno of that error.
    int error() const { return error_; }

private:
    bool refill();

    int fd_;
    std::function<void()> beforeWait_;
    std::vector<char> block_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;  // the end or an error was seen: never read again
    bool failed_ = false;
    int error_ = 0;
    std::string longLine_;  // a line that spans blocks, up to the longest one held
};

}  // namespace daxie::cli
