#include "CommandLine.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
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

// An argument as it can be echoed to a terminal: a control character could drive the terminal and a byte that is not
// well-formed UTF-8 could swallow what follows it. Such a byte, C0 and DEL become \xHH; the C1 controls become \u00HH,
// so that they are not taken for a stray byte; a backslash is doubled, so that the echo reads one way only. Decoded
// with our own decoder, as the locale is not loaded yet.
std::string Escaped(std::string_view text) {
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string escaped;
    while (!text.empty()) {
        std::optional<DecodedCodePoint> const decoded = DecodeFirst(text);
        std::size_t const length = decoded ? decoded->length : 1;
        char32_t const c = decoded ? decoded->codePoint : static_cast<unsigned char>(text[0]);
        if (!decoded || c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) {
            escaped += decoded && c >= 0x80 ? "\\u00" : "\\x";
            escaped += kHexDigits[c >> 4];
            escaped += kHexDigits[c & 0xF];
        } else if (c == '\\') {
            escaped += "\\\\";
        } else {
            escaped += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return escaped;
}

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
            return CommandLineError{"unknown option " + Escaped(argument)};
        }
    }
    if (range && !text.arguments.empty()) return CommandLineError{"--range takes no text arguments"};
    if (range) return *range;
    if (text.arguments.empty()) return CommandLineError{"no text given"};
    return text;
}
