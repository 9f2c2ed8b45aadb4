// What lookup is asked to do.
#pragma once

#include <string>
#include <variant>
#include <vector>

struct TextRequest {
    std::u32string text;  // the characters of all the arguments, in order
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

Request ParseCommandLine(std::vector<std::string> const& arguments);

extern char const* const kUsage;
