#include "ShownCharacter.h"

#include <clocale>
#include <cwchar>
#include <cwctype>

namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Characters that the C library counts as one or two columns wide, though none stands as a glyph of its own: format
// characters, which show only at a line break (the soft hyphen) or are drawn across the digits after them, and the
// Hangul fillers, which stand for a missing jamo and are drawn blank.
// Every other control, format and separator character, surrogate, noncharacter and unassigned code point the C
// library already counts as taking no column or as not printable.
constexpr CodePointRange kNoGlyphOfTheirOwn[] = {
    {0x00AD, 0x00AD},    // soft hyphen
    {0x0600, 0x0605},    // Arabic signs spanning the digits after them
    {0x06DD, 0x06DD},    // Arabic end of ayah
    {0x070F, 0x070F},    // Syriac abbreviation mark
    {0x0890, 0x0891},    // Arabic pound and piastre marks above
    {0x08E2, 0x08E2},    // Arabic disputed end of ayah
    {0x115F, 0x115F},    // Hangul choseong filler
    {0x3164, 0x3164},    // Hangul filler
    {0xFFA0, 0xFFA0},    // halfwidth Hangul filler
    {0x110BD, 0x110BD},  // Kaithi number sign
    {0x110CD, 0x110CD},  // Kaithi number sign above
};

// The C library's class of combining marks. The spacing ones take a column, yet they attach to the character before
// them, and some are drawn in front of it.
wctype_t combiningMarks = 0;

}  // namespace

bool UseUnicodeCharacterData() {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) return false;
    combiningMarks = ::wctype("combining");
    return combiningMarks != 0;
}

int DisplayWidth(char32_t c) { return ::wcwidth(static_cast<wchar_t>(c)); }

char32_t ShownCharacter(char32_t c) {
    if (c > 0x10FFFF || DisplayWidth(c) <= 0 || ::iswctype(static_cast<wint_t>(c), combiningMarks)) return kPlaceholder;
    for (CodePointRange const& range : kNoGlyphOfTheirOwn) {
        if (c >= range.first && c <= range.last) return kPlaceholder;
    }
    return c;
}
