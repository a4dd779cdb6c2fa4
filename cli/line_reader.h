#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace daxie::cli {

// Lines of a stream, read in large blocks: a line ends at LF, a CR right
// before the LF is dropped, and a last line without LF counts.
class LineReader {
public:
    explicit LineReader(std::FILE* stream) : stream_(stream), block_(1 << 16) {}

    // The next line, valid until the next call; false at the end.
    bool next(std::string_view& line);
    // Whether reading stopped on an error rather than at the end.
    bool failed() const { return std::ferror(stream_) != 0; }

private:
    bool refill();

    std::FILE* stream_;
    std::vector<char> block_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    std::string longLine_;  // a line that spans blocks
};

}  // namespace daxie::cli
