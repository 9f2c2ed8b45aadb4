/*
 * Decodes one UTF-8 sequence at a time, from its lead byte and its continuation bytes. It rejects
 * overlong forms, surrogates and values past U+10FFFF. IsValidUtf8 walks a string by repeated
 * DecodeFirst calls. EncodeUtf8 writes 1 to 4 bytes per code point and puts U+FFFD in place of
 * values it cannot encode.
 */
#include "Utf8.h"

#include <cstddef>

namespace {

// How a sequence begins: its length, the bits its lead byte carries and the smallest code point it may encode
// (anything less is an overlong form).
struct Lead {
    std::size_t length;
    char32_t bits;
    char32_t smallest;
};

std::optional<Lead> ReadLead(unsigned char byte) {
    if (byte < 0x80) return Lead{1, byte, 0};
    if (byte >= 0xC2 && byte <= 0xDF) return Lead{2, byte & 0x1Fu, 0x80};
    if (byte >= 0xE0 && byte <= 0xEF) return Lead{3, byte & 0x0Fu, 0x800};
    if (byte >= 0xF0 && byte <= 0xF4) return Lead{4, byte & 0x07u, 0x10000};
    return std::nullopt;  // a continuation byte, or a lead byte that only overlong or too large forms use
}

}  // namespace

std::optional<DecodedCodePoint> DecodeFirst(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::optional<Lead> const lead = ReadLead(static_cast<unsigned char>(text[0]));
    if (!lead || text.size() < lead->length) return std::nullopt;
    char32_t c = lead->bits;
    for (std::size_t k = 1; k < lead->length; ++k) {
        auto const byte = static_cast<unsigned char>(text[k]);
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds 6 bits. For E4 B8 80: 0x4, then 0x4 << 6 | 0x38 = 0x138,
        // then 0x138 << 6 | 0 = 0x4E00.
        c = (c << 6) | (byte & 0x3Fu);
    }
    // E0 80 80 decodes to 0, below 0x800, so it is overlong. F4 90 80 80 gives 0x110000, and ED A0
    // 80 gives the surrogate 0xD800.
    if (c < lead->smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return DecodedCodePoint{c, lead->length};
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        std::optional<DecodedCodePoint> const decoded = DecodeFirst(text);
        if (!decoded) return false;
        // A decoded length is never below 1, so each pass shortens text and the loop ends.
        text.remove_prefix(decoded->length);
    }
    return true;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Below 0x800, c >> 6 fits in 5 bits. For U+00E9, 0xE9 >> 6 = 3 gives C3, and 0xE9 &
            // 0x3F = 0x29 gives A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
