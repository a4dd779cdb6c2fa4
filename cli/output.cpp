#include "cli/output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace daxie::cli {
namespace {

// Waits until the descriptor can take more (a non-blocking pipe whose reader
// is slow) or has an error, which the next write then reports.
void waitUntilWritable(int fd) {
    pollfd ready{fd, POLLOUT, 0};
    while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
}

}  // namespace

Output::Output(int fd) : fd_(fd) { buffer_.reserve(kBlock + 4096); }

void Output::flush() {
    std::size_t written = 0;
    while (written < buffer_.size()) {
        const ssize_t done = ::write(fd_, buffer_.data() + written, buffer_.size() - written);
        if (done > 0) {
            written += static_cast<std::size_t>(done);
        } else if (done < 0 && errno == EINTR) {
            continue;
        } else if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            waitUntilWritable(fd_);
        } else {
            throw OutputFailure{done < 0 ? errno : EIO};
        }
    }
    buffer_.clear();
}

void Output::finish() {
    flush();
    // A file system may report a failed write only when the file is closed.
    // Linux has closed the descriptor even when close says EINTR.
    if (::close(fd_) != 0 && errno != EINTR) throw OutputFailure{errno};
}

}  // namespace daxie::cli
