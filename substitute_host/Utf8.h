// UTF-8 in and out of the substitute host.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The code points of text, or nothing when text is not well-formed UTF-8 (overlong forms, surrogates, code points
// past U+10FFFF, truncated or stray bytes).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// UTF-8 of code units that are code points (surrogates and values past U+10FFFF become U+FFFD).
std::string EncodeUtf8(std::u32string_view text);

// The columns that the code point takes in a terminal: 2 for East Asian wide and full-width characters, 0 for
// combining marks and control characters, otherwise 1.
int DisplayWidth(char32_t c);
