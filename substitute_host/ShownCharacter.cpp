#include "ShownCharacter.h"

#include <clocale>
#include <cwchar>

namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Control (Cc) and format (Cf) characters, the line and paragraph separators, surrogates and the noncharacters that
// are not at the end of a plane. The C library counts a few of the format characters as one column wide (the soft
// hyphen, the Arabic number signs), so its widths alone do not catch them.
constexpr CodePointRange kNotShown[] = {
    {0x0000, 0x001F},    // C0 controls
    {0x007F, 0x009F},    // delete, C1 controls
    {0x00AD, 0x00AD},    // soft hyphen
    {0x0600, 0x0605},    // Arabic signs spanning the digits after them
    {0x061C, 0x061C},    // Arabic letter mark
    {0x06DD, 0x06DD},    // Arabic end of ayah
    {0x070F, 0x070F},    // Syriac abbreviation mark
    {0x0890, 0x0891},    // Arabic pound and piastre marks above
    {0x08E2, 0x08E2},    // Arabic disputed end of ayah
    {0x180E, 0x180E},    // Mongolian vowel separator
    {0x200B, 0x200F},    // zero width space, non-joiner and joiner, left-to-right and right-to-left marks
    {0x2028, 0x202E},    // line and paragraph separators, bidirectional embeddings and overrides
    {0x2060, 0x206F},    // word joiner, invisible operators, bidirectional isolates, deprecated format characters
    {0xD800, 0xDFFF},    // surrogates
    {0xFDD0, 0xFDEF},    // noncharacters
    {0xFEFF, 0xFEFF},    // zero width no-break space
    {0xFFF9, 0xFFFB},    // interlinear annotation
    {0x110BD, 0x110BD},  // Kaithi number sign
    {0x110CD, 0x110CD},  // Kaithi number sign above
    {0x13430, 0x1343F},  // Egyptian hieroglyph format controls
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical symbol format controls
    {0xE0001, 0xE0001},  // language tag
    {0xE0020, 0xE007F},  // tag characters
};

// U+FFFE, U+FFFF, U+1FFFE, U+1FFFF, ... U+10FFFF.
bool EndsAPlane(char32_t c) { return (c & 0xFFFE) == 0xFFFE; }

}  // namespace

bool UseUnicodeCharacterWidths() { return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr; }

int DisplayWidth(char32_t c) { return ::wcwidth(static_cast<wchar_t>(c)); }

char32_t ShownCharacter(char32_t c) {
    if (c > 0x10FFFF || EndsAPlane(c) || DisplayWidth(c) <= 0) return kPlaceholder;
    for (CodePointRange const& range : kNotShown) {
        if (c >= range.first && c <= range.last) return kPlaceholder;
    }
    return c;
}
