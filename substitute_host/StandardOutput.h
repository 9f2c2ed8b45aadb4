// lookup's standard output: buffered, and a failed write raises at once, so that printing stops at the first failure
// and the caller can still take the module down cleanly.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// "cannot write the output: " and the system's reason.
class OutputError : public std::runtime_error {
public:
    explicit OutputError(int error);
};

class StandardOutput {
public:
    // Raises OutputError when standard output is not open: a file opened later would otherwise take its place.
    StandardOutput();
    StandardOutput(StandardOutput const&) = delete;
    StandardOutput& operator=(StandardOutput const&) = delete;

    // Raise OutputError when a write fails. What has not been flushed is dropped on destruction.
    void Write(std::string_view text);
    void Flush();

private:
    std::string buffer_;
};
