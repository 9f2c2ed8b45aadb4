// One code point's reading row as its block holds it: six literal texts in field order.
#pragma once

#include <cstddef>

class Rubydata;

struct ReadingRow {
    wchar_t const* pinyinLower;        // "zhōng"
    wchar_t const* pinyinCapitalized;  // "Zhōng"
    wchar_t const* pinyinUpper;        // "ZHŌNG"
    wchar_t const* zhuyin;             // "ㄓㄨㄥ"
    char const* strokeCount;           // "4"
    char const* pinyinKey;             // "ZHONG1,04;"
};

// Appends the six texts of each row to the table in field order, each from a temporary WideString that is
// destroyed after its append. A failure passes to the caller; the entries appended before it stay.
void AppendReadingRows(Rubydata& data, ReadingRow const* rows, std::size_t count);

template <std::size_t N>
void AppendReadingRows(Rubydata& data, ReadingRow const (&rows)[N]) {
    AppendReadingRows(data, rows, N);
}
