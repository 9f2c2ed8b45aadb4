// How a code point shows in a terminal: what the char column prints for it, and the columns it takes.
#pragma once

// Stands for a character that is not printed as it is. Itself harmless and one column wide.
constexpr char32_t kPlaceholder = U'\uFFFD';

// Makes the C library tell widths and combining marks by Unicode, whatever the user's locale: C.UTF-8, which glibc
// ships, though a system may lack it. False when the C library has no such locale, or one without a class of
// combining marks.
bool UseUnicodeCharacterData();

// The columns that c takes in a terminal, as the C library counts them: 2 for wide and full-width characters, 0 for
// non-spacing marks and other characters that take none, -1 for characters that cannot be printed (controls,
// separators, surrogates, unassigned code points).
int DisplayWidth(char32_t c);

// c itself, or kPlaceholder where printing c would break the line, reorder the terminal, show nothing or attach to
// what stands before it: control and format characters, line and paragraph separators, combining marks (spacing ones
// too), other characters that take no column, Hangul fillers, surrogates, noncharacters, unassigned code points and
// values past U+10FFFF. Needs UseUnicodeCharacterData first.
char32_t ShownCharacter(char32_t c);
