/*
 * Collects text in a string and writes it to descriptor 1 with write(2) once it holds 64 KiB, or
 * on Flush. Flush continues after partial writes and retries on EINTR. Any other failure empties
 * the buffer and throws OutputError with strerror's text.
 */
#include "StandardOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

// Large enough that the whole table takes a few dozen writes; small enough that a failure shows early.
constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

OutputError::OutputError(int error)
    : std::runtime_error(std::string("cannot write the output: ") + std::strerror(error)) {}

StandardOutput::StandardOutput() {
    // F_GETFD fails, with EBADF, only when descriptor 1 is not open.
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1) throw OutputError(errno);
    buffer_.reserve(kBufferSize);
}

void StandardOutput::Write(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= kBufferSize) Flush();
}

void StandardOutput::Flush() {
    std::size_t written = 0;
    while (written < buffer_.size()) {
        ssize_t const result = write(STDOUT_FILENO, buffer_.data() + written, buffer_.size() - written);
        if (result < 0) {
            if (errno == EINTR) continue;
            int const error = errno;
            buffer_.clear();
            throw OutputError(error);
        }
        written += static_cast<std::size_t>(result);
    }
    buffer_.clear();
}
