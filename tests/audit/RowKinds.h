// An implementation of the reading-row rules and row kinds that is independent of the table generator:
// the audit test classifies every stored row with it.
#pragma once

#include <optional>
#include <string>

namespace audit {

struct Row {
    std::u32string pinyinLower, pinyinCapitalized, pinyinUpper, zhuyin;
    std::string strokeCount, pinyinKey;
};

// p with every letter in upper case, tone marks and diaeresis kept.
std::u32string Upper(std::u32string const& pinyin);
// The key that the key rule gives for p and the stroke count.
std::string StandardKey(std::u32string const& pinyin, int strokes);
// The standard zhuyin spelling of p, or nothing when p is not one syllable of the spelling tables.
std::optional<std::u32string> StandardZhuyin(std::u32string const& pinyin);
// The row's kinds joined by "; " in their listing order; empty for a row without kind.
std::string Kinds(Row const& row);

}  // namespace audit
