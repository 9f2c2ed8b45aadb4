#include "ShownCharacter.h"

#include <clocale>
#include <cwchar>

namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Format characters that the C library counts as one column wide, though they are marks for software, not glyphs to
// show. Every other control, format and separator character, surrogate, noncharacter and unassigned code point the C
// library already counts as taking no column or as not printable.
constexpr CodePointRange kFormatCharactersWithAWidth[] = {
    {0x00AD, 0x00AD},    // soft hyphen
    {0x0600, 0x0605},    // Arabic signs spanning the digits after them
    {0x06DD, 0x06DD},    // Arabic end of ayah
    {0x070F, 0x070F},    // Syriac abbreviation mark
    {0x0890, 0x0891},    // Arabic pound and piastre marks above
    {0x08E2, 0x08E2},    // Arabic disputed end of ayah
    {0x110BD, 0x110BD},  // Kaithi number sign
    {0x110CD, 0x110CD},  // Kaithi number sign above
};

}  // namespace

bool UseUnicodeCharacterWidths() { return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr; }

int DisplayWidth(char32_t c) { return ::wcwidth(static_cast<wchar_t>(c)); }

char32_t ShownCharacter(char32_t c) {
    if (c > 0x10FFFF || DisplayWidth(c) <= 0) return kPlaceholder;
    for (CodePointRange const& range : kFormatCharactersWithAWidth) {
        if (c >= range.first && c <= range.last) return kPlaceholder;
    }
    return c;
}
