/*
 * Builds the printed rows. LookUp fills the char and code columns for any code point, and asks
 * readings for the six texts only in U+4E00..U+9FA5. WidestColumns measures the header, every Han
 * row and the row of U+10FFFF, so the widths are computed once before any row is printed.
 * AlignedLine pads each column to those widths and trims trailing spaces. TabSeparatedLine joins
 * the columns with tabs and adds no padding.
 */
#include "ReadingTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "ShownCharacter.h"
#include "Utf8.h"

namespace {

constexpr char32_t kFirstHan = 0x4E00;
constexpr char32_t kLastHan = 0x9FA5;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char const* kColumnSeparator = "  ";

ReadingLine const kHeader = {U"char", U"code", U"pinyin", U"capitalized", U"uppercase", U"zhuyin", U"strokes", U"key"};

std::u32string Text(WideString const& text) { return std::u32string(text.Text(), text.Text() + text.Length()); }

// "%04X" gives at least four hex digits: 0x41 gives "U+0041" and 0x10FFFF gives "U+10FFFF". Eight
// characters and the terminator fit in 16.
std::u32string CodePointText(char32_t c) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "U+%04X", static_cast<unsigned>(c));
    return std::u32string(digits, digits + std::char_traits<char>::length(digits));
}

// Sums terminal columns, not code units. A Han character counts 2, and a -1 from DisplayWidth
// counts 0.
std::size_t Width(std::u32string const& text) {
    std::size_t width = 0;
    // Every character of a line can be printed (ShownCharacter sees to the char column); no width is negative.
    for (char32_t c : text) width += static_cast<std::size_t>(std::max(DisplayWidth(c), 0));
    return width;
}

}  // namespace

ReadingLine LookUp(IRubyLibData& readings, char32_t c) {
    ReadingLine line;
    line[0] = std::u32string(1, ShownCharacter(c));
    line[1] = CodePointText(c);
    if (c >= kFirstHan && c <= kLastHan) {
        std::uint32_t const codePoint = c;
        line[2] = Text(readings.GetPinyin(codePoint));
        line[3] = Text(readings.GetPinyinCapitalized(codePoint));
        line[4] = Text(readings.GetPinyinUppercase(codePoint));
        line[5] = Text(readings.GetZhuyin(codePoint));
        line[6] = Text(readings.GetStrokeCount(codePoint));
        line[7] = Text(readings.GetPinyinKey(codePoint));
    }
    return line;
}

ColumnWidths WidestColumns(IRubyLibData& readings) {
    ColumnWidths widths{};
    auto const widen = [&](ReadingLine const& line) {
        for (std::size_t column = 0; column < widths.size(); ++column) {
            widths[column] = std::max(widths[column], Width(line[column]));
        }
    };
    widen(kHeader);
    // Only these rows have readings, and their characters are as wide as any; no code point is longer than the last.
    for (char32_t c = kFirstHan; c <= kLastHan; ++c) widen(LookUp(readings, c));
    widen(LookUp(readings, kLastCodePoint));
    return widths;
}

std::string AlignedHeader(ColumnWidths const& widths) { return AlignedLine(kHeader, widths); }

std::string AlignedLine(ReadingLine const& line, ColumnWidths const& widths) {
    std::string text;
    for (std::size_t column = 0; column < line.size(); ++column) {
        if (column > 0) text += kColumnSeparator;
        text += EncodeUtf8(line[column]);
        // std::min keeps the subtraction from wrapping when an entry is wider than its width; the
        // padding is then 0. With width 6 and an entry 4 wide, 2 spaces follow.
        text.append(widths[column] - std::min(widths[column], Width(line[column])), ' ');
    }
    // Rows without readings end in padding.
    text.erase(text.find_last_not_of(' ') + 1);
    text += '\n';
    return text;
}

std::string TabSeparatedHeader() { return TabSeparatedLine(kHeader); }

// Empty columns still get their separator, so every line has 7 tabs and the columns stay in place.
std::string TabSeparatedLine(ReadingLine const& line) {
    std::string text;
    for (std::size_t column = 0; column < line.size(); ++column) {
        if (column > 0) text += '\t';
        text += EncodeUtf8(line[column]);
    }
    text += '\n';
    return text;
}
