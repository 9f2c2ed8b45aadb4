// The lines that lookup prints: for a character, the character itself, its code point and its six texts.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "ruby/IRubyLibData.h"

// char, code, pinyin, capitalized, uppercase, zhuyin, strokes, key.
using ReadingLine = std::array<std::u32string, 8>;

// The line of c. The six texts are asked of readings only for U+4E00..U+9FA5 and stay empty for every other code
// point; the character is left empty where printing it would break the line (control characters, surrogates).
ReadingLine LookUp(IRubyLibData& readings, char32_t c);

// A header line and the lines, in columns padded to the widest entry as a terminal shows it.
void PrintAligned(std::ostream& out, std::vector<ReadingLine> const& lines);

// The header line, and one line, with the columns separated by tabs.
void PrintTabSeparatedHeader(std::ostream& out);
void PrintTabSeparated(std::ostream& out, ReadingLine const& line);
