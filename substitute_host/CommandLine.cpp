#include "CommandLine.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>

#include "Utf8.h"

char const* const kUsage =
    "usage: lookup [--] TEXT...          one aligned row per character of TEXT\n"
    "       lookup --range FIRST[-LAST]  tab-separated rows for the code points FIRST to LAST in hex\n"
    "                                    (4E00, U+4E00 or 0x4E00); FIRST alone gives one row\n"
    "       lookup -h | --help           this text\n"
    "Options may come anywhere; after --, every argument is text, even one that begins with -.\n"
    "Only U+4E00 to U+9FA5 have readings; every other character gets a row with its code point and\n"
    "empty reading columns. A character that would break or reorder the line, show nothing or attach\n"
    "to what stands before it (control and format characters, line and paragraph separators,\n"
    "combining marks, spacing ones too, other characters that take no column, Hangul fillers,\n"
    "surrogates, noncharacters, unassigned code points) is shown as U+FFFD \"\xEF\xBF\xBD\"; the code\n"
    "column says which it is.\n";

namespace {

// Hex digits, the whole text, at most U+10FFFF; written bare, as the code column shows it (U+4E00) or as in C (0x4E00).
bool ParseCodePoint(std::string_view text, char32_t& c) {
    for (std::string_view prefix : {"U+", "u+", "0x", "0X"}) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            break;
        }
    }
    if (text.empty()) return false;
    unsigned value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size() || value > 0x10FFFF) return false;
    c = value;
    return true;
}

// FIRST-LAST, or FIRST alone for one code point.
std::optional<RangeRequest> ParseRange(std::string_view range) {
    std::size_t const dash = range.find('-');
    RangeRequest request{};
    if (!ParseCodePoint(range.substr(0, dash), request.first)) return std::nullopt;
    if (dash == std::string_view::npos) {
        request.last = request.first;
    } else if (!ParseCodePoint(range.substr(dash + 1), request.last)) {
        return std::nullopt;
    }
    return request;
}

bool IsOption(std::string_view argument) { return argument.size() > 1 && argument[0] == '-'; }

}  // namespace

Request ParseCommandLine(std::span<char const* const> arguments) {
    TextRequest text;
    std::optional<RangeRequest> range;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view const argument = arguments[i];
        if (optionsEnded || !IsOption(argument)) {
            if (!IsValidUtf8(argument)) {
                return CommandLineError{"argument " + std::to_string(i + 1) + " is not valid UTF-8"};
            }
            text.arguments.push_back(arguments[i]);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            return HelpRequest{};
        } else if (argument == "--range") {
            if (range) return CommandLineError{"--range is given twice"};
            if (++i == arguments.size()) return CommandLineError{"--range takes FIRST-LAST or FIRST"};
            range = ParseRange(arguments[i]);
            if (!range) return CommandLineError{"--range takes FIRST-LAST or FIRST in hex, at most 10FFFF"};
            if (range->first > range->last) return CommandLineError{"--range: FIRST is greater than LAST"};
        } else {
            return CommandLineError{"unknown option " + std::string(argument)};
        }
    }
    if (range && !text.arguments.empty()) return CommandLineError{"--range takes no text arguments"};
    if (range) return *range;
    if (text.arguments.empty()) return CommandLineError{"no text given"};
    return text;
}
