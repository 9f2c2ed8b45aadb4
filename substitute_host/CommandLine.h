// What lookup is asked to do.
#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

struct TextRequest {
    std::vector<char const*> arguments;  // the text arguments in order, each well-formed UTF-8
};

struct RangeRequest {
    char32_t first;
    char32_t last;  // first <= last <= U+10FFFF
};

struct HelpRequest {};

// Why the command line cannot be served.
struct CommandLineError {
    std::string message;
};

using Request = std::variant<TextRequest, RangeRequest, HelpRequest, CommandLineError>;

// Options may come anywhere until "--"; everything after it is text. The arguments are read in order, and the first
// help option or error decides.
Request ParseCommandLine(std::span<char const* const> arguments);

extern char const* const kUsage;
