#include "CommandLine.h"

#include <charconv>

#include "Utf8.h"

char const* const kUsage =
    "usage: lookup TEXT...                one aligned row per character of TEXT\n"
    "       lookup --range FIRST-LAST     tab-separated rows for the code points FIRST to LAST (hex)\n";

namespace {

// Hex digits only, the whole text, at most U+10FFFF.
bool ParseCodePoint(std::string_view text, char32_t& c) {
    if (text.empty() || text.size() > 6) return false;
    unsigned value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size() || value > 0x10FFFF) return false;
    c = value;
    return true;
}

Request ParseRange(std::string_view range) {
    std::size_t const dash = range.find('-');
    RangeRequest request{};
    if (dash == std::string_view::npos || !ParseCodePoint(range.substr(0, dash), request.first) ||
        !ParseCodePoint(range.substr(dash + 1), request.last)) {
        return CommandLineError{"--range takes FIRST-LAST in hex, at most 10FFFF, such as 4E00-9FA5"};
    }
    if (request.first > request.last) return CommandLineError{"--range: FIRST is greater than LAST"};
    return request;
}

}  // namespace

Request ParseCommandLine(std::vector<std::string> const& arguments) {
    if (arguments.empty()) return CommandLineError{"no text given"};
    if (arguments[0] == "-h" || arguments[0] == "--help") return HelpRequest{};
    if (arguments[0] == "--range") {
        if (arguments.size() != 2) return CommandLineError{"--range takes one argument, FIRST-LAST"};
        return ParseRange(arguments[1]);
    }
    if (arguments[0].starts_with("--")) return CommandLineError{"unknown option " + arguments[0]};
    TextRequest request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::optional<std::u32string> const text = DecodeUtf8(arguments[i]);
        if (!text) return CommandLineError{"argument " + std::to_string(i + 1) + " is not valid UTF-8"};
        request.text += *text;
    }
    return request;
}
