#pragma once

// Standard output as daxie writes it: whole lines gathered in a buffer and
// written in blocks, every write checked where it happens. A failed write
// stops the run, so that no exit status 0 ever stands for lost output.

#include <cstddef>
#include <string>

namespace daxie::cli {

// Thrown when the output can take no more: the run stops at once.
struct OutputFailure {
    int error;  // errno of the write or close that failed
};

class Output {
public:
    explicit Output(int fd);
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // The line being built; endLine ends it.
    std::string& buffer() { return buffer_; }
    // Ends the line; the buffer goes out once it holds a block.
    void endLine() {
        buffer_ += '\n';
        if (buffer_.size() >= kBlock) flush();
    }
    // Writes out every whole line buffered, waiting while a non-blocking
    // output is full; throws OutputFailure. Lines go out whole and in order.
    void flush();
    // The last flush and the close of the descriptor, both checked: the
    // output is complete only when this returns.
    void finish();

private:
    static constexpr std::size_t kBlock = 1 << 16;
    int fd_;
    std::string buffer_;
};

}  // namespace daxie::cli
