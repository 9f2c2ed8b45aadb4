// The lines that lookup prints: for a character, the character itself, its code point and its six texts.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "ruby/IRubyLibData.h"

// char, code, pinyin, capitalized, uppercase, zhuyin, strokes, key.
using ReadingLine = std::array<std::u32string, 8>;

// How many terminal columns each column of a line takes.
using ColumnWidths = std::array<std::size_t, 8>;

// The line of c. The six texts are asked of readings only for U+4E00..U+9FA5 and stay empty for every other code
// point. The character is as ShownCharacter shows it.
ReadingLine LookUp(IRubyLibData& readings, char32_t c);

// The widest entry that each column can hold, the header's included, from every row with readings: the columns stay
// aligned whatever the input.
ColumnWidths WidestColumns(IRubyLibData& readings);

// The header line, and one line, in columns padded to widths as a terminal shows them, ending in a newline.
std::string AlignedHeader(ColumnWidths const& widths);
std::string AlignedLine(ReadingLine const& line, ColumnWidths const& widths);

// The header line, and one line, with the columns separated by tabs, ending in a newline.
std::string TabSeparatedHeader();
std::string TabSeparatedLine(ReadingLine const& line);
