// What the char column shows for a code point.
#pragma once

// Stands for a character that is not printed as it is. Itself harmless and one column wide.
constexpr char32_t kPlaceholder = U'\uFFFD';

// c itself, or kPlaceholder where printing c would break the line, reorder the terminal or show nothing: control and
// format characters, line and paragraph separators, characters that take no columns (combining marks), surrogates,
// noncharacters and values past U+10FFFF.
char32_t ShownCharacter(char32_t c);
