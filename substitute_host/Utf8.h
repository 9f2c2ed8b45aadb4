// UTF-8 in and out of the substitute host.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A code point and the bytes its UTF-8 takes.
struct DecodedCodePoint {
    char32_t codePoint;
    std::size_t length;
};

// The code point that text begins with, or nothing when text does not begin with a well-formed sequence (overlong
// forms, surrogates, code points past U+10FFFF, truncated or stray bytes) or is empty.
std::optional<DecodedCodePoint> DecodeFirst(std::string_view text);

// Whether the whole of text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// UTF-8 of code units that are code points (surrogates and values past U+10FFFF become U+FFFD).
std::string EncodeUtf8(std::u32string_view text);
