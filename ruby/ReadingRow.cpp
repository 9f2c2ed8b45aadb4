/*
 * Turns static reading rows into table entries: six WideStrings per row, in the order of the Field
 * enum. The i-th row appended overall therefore fills entries 6i to 6i+5, which is the layout that
 * Rubydata's index arithmetic expects.
 */
#include "ruby/ReadingRow.h"

#include "ruby/Rubydata.h"

namespace {

// The counts that take a text up to its terminating zero.
constexpr int kWholeWideText = 0x7FFFFFFF;
constexpr int kWholeNarrowText = -1;

}  // namespace

void AppendReadingRows(Rubydata& data, ReadingRow const* rows, std::size_t count) {
    WideStringVector& table = data.Table();
    for (std::size_t i = 0; i < count; ++i) {
        ReadingRow const& row = rows[i];
        table.Append(WideString(row.pinyinLower, kWholeWideText));
        table.Append(WideString(row.pinyinCapitalized, kWholeWideText));
        table.Append(WideString(row.pinyinUpper, kWholeWideText));
        table.Append(WideString(row.zhuyin, kWholeWideText));
        table.Append(WideString(row.strokeCount, kWholeNarrowText));
        table.Append(WideString(row.pinyinKey, kWholeNarrowText));
    }
}
