// Where a text lies in the reading table: six entries per code point, in code-point order.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t FirstCodePoint = 0x4E00;
inline constexpr std::uint32_t LastCodePoint = 0x9FA5;
inline constexpr std::uint32_t FieldsPerCodePoint = 6;
inline constexpr std::uint32_t TableCapacity = (LastCodePoint - FirstCodePoint + 1) * FieldsPerCodePoint;
static_assert(TableCapacity == 125412);

// The fields of a reading row, in table order.
enum class Field : std::uint32_t {
    PinyinLower = 0,
    PinyinCapitalized = 1,
    PinyinUpper = 2,
    Zhuyin = 3,
    StrokeCount = 4,
    PinyinKey = 5,
};
