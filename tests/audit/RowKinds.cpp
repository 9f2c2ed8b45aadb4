/*
 * Classifies one reading row by comparing its stored fields with values rebuilt from its lowercase
 * pinyin alone. Split turns a marked syllable into plain letters, a tone and the mark's index.
 * MarkPosition, StandardKey and StandardZhuyin derive the expected mark place, sort key and zhuyin
 * from that split. Kinds joins each mismatch into one "; "-separated string, in a fixed order. The
 * spelling tables are function-local statics built on first use and shared by the zhuyin
 * conversion and the one-syllable check.
 */
#include "RowKinds.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace audit {
namespace {

// The plain letter under the mark, the tone from 1 to 4, and the capital form that Upper writes.
struct Marked {
    char32_t plain;
    int tone;
    char32_t upper;
};

// Keyed by the toned lowercase letter; Split and Upper treat any character not found here as
// unmarked and copy it as it is.
std::map<char32_t, Marked> const& MarkedLetters() {
    static std::map<char32_t, Marked> const letters = {
        {U'ā', {U'a', 1, U'Ā'}}, {U'á', {U'a', 2, U'Á'}}, {U'ǎ', {U'a', 3, U'Ǎ'}}, {U'à', {U'a', 4, U'À'}},
        {U'ē', {U'e', 1, U'Ē'}}, {U'é', {U'e', 2, U'É'}}, {U'ě', {U'e', 3, U'Ě'}}, {U'è', {U'e', 4, U'È'}},
        {U'ī', {U'i', 1, U'Ī'}}, {U'í', {U'i', 2, U'Í'}}, {U'ǐ', {U'i', 3, U'Ǐ'}}, {U'ì', {U'i', 4, U'Ì'}},
        {U'ō', {U'o', 1, U'Ō'}}, {U'ó', {U'o', 2, U'Ó'}}, {U'ǒ', {U'o', 3, U'Ǒ'}}, {U'ò', {U'o', 4, U'Ò'}},
        {U'ū', {U'u', 1, U'Ū'}}, {U'ú', {U'u', 2, U'Ú'}}, {U'ǔ', {U'u', 3, U'Ǔ'}}, {U'ù', {U'u', 4, U'Ù'}},
        {U'ǘ', {U'ü', 2, U'Ǘ'}}, {U'ǚ', {U'ü', 3, U'Ǚ'}}, {U'ǜ', {U'ü', 4, U'Ǜ'}}, {U'ň', {U'n', 3, U'Ň'}},
    };
    return letters;
}

// The syllable without its tone mark, its tone (5 without a mark) and where the mark stands (npos without one).
struct Syllable {
    std::u32string plain;
    int tone = 5;
    std::size_t markAt = std::u32string::npos;
};

// Each mark found overwrites tone and markAt, so with several marks the last one wins. Example:
// "hǎo" gives plain "hao", tone 3, markAt 1.
Syllable Split(std::u32string const& pinyin) {
    Syllable s;
    for (char32_t c : pinyin) {
        auto const marked = MarkedLetters().find(c);
        if (marked != MarkedLetters().end()) {
            s.tone = marked->second.tone;
            // Taken before appending, so markAt is the index of the unmarked letter in plain.
            s.markAt = s.plain.size();
            s.plain += marked->second.plain;
        } else {
            s.plain += c;
        }
    }
    return s;
}

// Where the tone mark belongs: on a, else e, else the o of ou, else the last vowel (the n of syllabic n).
std::size_t MarkPosition(std::u32string const& plain) {
    // a is checked before e, and both before anything else: "xie" has no a, so the e at 2 is
    // returned.
    for (char32_t vowel : {U'a', U'e'}) {
        if (auto at = plain.find(vowel); at != std::u32string::npos) return at;
    }
    // "ou" is checked before the last-vowel rule so that "dou" marks the o at 1; "liu" falls
    // through and marks the u at 2.
    if (auto at = plain.find(U"ou"); at != std::u32string::npos) return at;
    auto const last = plain.find_last_of(U"aeiouü");
    // A syllable with no vowel gets its last character, so "n" gives 0 and "hm" gives 1.
    return last != std::u32string::npos ? last : plain.size() - 1;
}

// Pinyin initial to its zhuyin letter; two-letter keys zh, ch, sh sit beside their one-letter
// starts.
std::map<std::u32string, std::u32string> const& Initials() {
    static std::map<std::u32string, std::u32string> const initials = {
        {U"b", U"ㄅ"}, {U"p", U"ㄆ"}, {U"m", U"ㄇ"}, {U"f", U"ㄈ"}, {U"d", U"ㄉ"}, {U"t", U"ㄊ"}, {U"n", U"ㄋ"},
        {U"l", U"ㄌ"}, {U"g", U"ㄍ"}, {U"k", U"ㄎ"}, {U"h", U"ㄏ"}, {U"j", U"ㄐ"}, {U"q", U"ㄑ"}, {U"x", U"ㄒ"},
        {U"zh", U"ㄓ"}, {U"ch", U"ㄔ"}, {U"sh", U"ㄕ"}, {U"r", U"ㄖ"}, {U"z", U"ㄗ"}, {U"c", U"ㄘ"}, {U"s", U"ㄙ"},
    };
    return initials;
}

std::map<std::u32string, std::u32string> const& Finals() {
    static std::map<std::u32string, std::u32string> const finals = {
        {U"a", U"ㄚ"}, {U"o", U"ㄛ"}, {U"e", U"ㄜ"}, {U"ai", U"ㄞ"}, {U"ei", U"ㄟ"}, {U"ao", U"ㄠ"},
        {U"ou", U"ㄡ"}, {U"an", U"ㄢ"}, {U"en", U"ㄣ"}, {U"ang", U"ㄤ"}, {U"eng", U"ㄥ"}, {U"ong", U"ㄨㄥ"},
        {U"i", U"ㄧ"}, {U"ia", U"ㄧㄚ"}, {U"ie", U"ㄧㄝ"}, {U"iao", U"ㄧㄠ"}, {U"iu", U"ㄧㄡ"}, {U"ian", U"ㄧㄢ"},
        {U"in", U"ㄧㄣ"}, {U"iang", U"ㄧㄤ"}, {U"ing", U"ㄧㄥ"}, {U"iong", U"ㄩㄥ"},
        {U"u", U"ㄨ"}, {U"ua", U"ㄨㄚ"}, {U"uo", U"ㄨㄛ"}, {U"uai", U"ㄨㄞ"}, {U"ui", U"ㄨㄟ"}, {U"uan", U"ㄨㄢ"},
        {U"un", U"ㄨㄣ"}, {U"uang", U"ㄨㄤ"},
        {U"ü", U"ㄩ"}, {U"üe", U"ㄩㄝ"}, {U"üan", U"ㄩㄢ"}, {U"ün", U"ㄩㄣ"},
    };
    return finals;
}

// Whole syllables spelled without an initial, whose y and w spellings do not follow the Finals
// table.
std::map<std::u32string, std::u32string> const& WithoutInitial() {
    static std::map<std::u32string, std::u32string> const syllables = {
        {U"yi", U"ㄧ"}, {U"ya", U"ㄧㄚ"}, {U"yo", U"ㄧㄛ"}, {U"ye", U"ㄧㄝ"}, {U"yao", U"ㄧㄠ"}, {U"you", U"ㄧㄡ"},
        {U"yan", U"ㄧㄢ"}, {U"yin", U"ㄧㄣ"}, {U"yang", U"ㄧㄤ"}, {U"ying", U"ㄧㄥ"}, {U"yong", U"ㄩㄥ"},
        {U"yu", U"ㄩ"}, {U"yue", U"ㄩㄝ"}, {U"yuan", U"ㄩㄢ"}, {U"yun", U"ㄩㄣ"},
        {U"wu", U"ㄨ"}, {U"wa", U"ㄨㄚ"}, {U"wo", U"ㄨㄛ"}, {U"wai", U"ㄨㄞ"}, {U"wei", U"ㄨㄟ"}, {U"wan", U"ㄨㄢ"},
        {U"wen", U"ㄨㄣ"}, {U"wang", U"ㄨㄤ"}, {U"weng", U"ㄨㄥ"},
        {U"a", U"ㄚ"}, {U"o", U"ㄛ"}, {U"e", U"ㄜ"}, {U"ai", U"ㄞ"}, {U"ei", U"ㄟ"}, {U"ao", U"ㄠ"}, {U"ou", U"ㄡ"},
        {U"an", U"ㄢ"}, {U"en", U"ㄣ"}, {U"ang", U"ㄤ"}, {U"eng", U"ㄥ"}, {U"er", U"ㄦ"},
        {U"m", U"ㄇ"}, {U"n", U"ㄋ"},
    };
    return syllables;
}

// A whole-syllable match comes first. Then a two-letter initial is tried before a one-letter one,
// so "zhang" splits as zh + ang and not z + hang. Example: "jun" gives j, whose final "un" becomes
// "ün", giving ㄐㄩㄣ.
std::optional<std::u32string> ZhuyinLetters(std::u32string const& plain) {
    if (auto it = WithoutInitial().find(plain); it != WithoutInitial().end()) return it->second;
    for (std::size_t length : {2u, 1u}) {
        // The final must be non-empty, so a bare "b" is never split into an initial.
        if (plain.size() <= length) continue;
        auto const initial = Initials().find(plain.substr(0, length));
        if (initial == Initials().end()) continue;
        std::u32string final = plain.substr(length);
        bool const palatal = initial->first == U"j" || initial->first == U"q" || initial->first == U"x";
        static std::set<std::u32string> const spelledAloneBeforeI = {U"zh", U"ch", U"sh", U"r", U"z", U"c", U"s"};
        // "zhi", "si" and the like are written as the initial letter alone.
        if (final == U"i" && spelledAloneBeforeI.count(initial->first) != 0) return initial->second;
        // After j, q and x, a written u stands for ü, so it is rewritten before the Finals lookup.
        if (palatal && final[0] == U'u') final[0] = U'ü';
        if (auto f = Finals().find(final); f != Finals().end()) return initial->second + f->second;
    }
    return std::nullopt;
}

bool IsZhuyinLetter(char32_t c) { return c >= 0x3105 && c <= 0x312F; }
bool IsZhuyinToneMark(char32_t c) { return c == U'ˊ' || c == U'ˇ' || c == U'ˋ'; }
constexpr char32_t kNeutralPrefix = U'·';

// A missing mark means tone 1, so a string ending in a letter, or an empty one, gives 1.
int ZhuyinToneOf(std::u32string const& zhuyin) {
    if (!zhuyin.empty() && zhuyin.front() == kNeutralPrefix) return 5;
    switch (zhuyin.empty() ? 0 : zhuyin.back()) {
        case U'ˊ': return 2;
        case U'ˇ': return 3;
        case U'ˋ': return 4;
        default: return 1;
    }
}

// Strips at most one leading dot and one trailing mark, leaving the letters for comparison.
std::u32string ZhuyinLettersOf(std::u32string zhuyin) {
    if (!zhuyin.empty() && zhuyin.front() == kNeutralPrefix) zhuyin.erase(0, 1);
    if (!zhuyin.empty() && IsZhuyinToneMark(zhuyin.back())) zhuyin.pop_back();
    return zhuyin;
}

// One syllable: an initial alone, an initial with one final, or a syllable without an initial (ng, hm, hng too).
bool IsOneZhuyinSyllable(std::u32string const& letters) {
    // Built once from the syllables spelled without an initial, each initial alone, and each
    // initial joined to each final. It therefore accepts any initial–final pair, not only those
    // that a pinyin spelling produces.
    static std::set<std::u32string> const syllables = [] {
        std::set<std::u32string> all = {U"ㄫ", U"ㄏㄇ", U"ㄏㄫ"};
        for (auto const& [spelling, zhuyin] : WithoutInitial()) all.insert(zhuyin);
        for (auto const& [initial, i] : Initials()) {
            all.insert(i);
            for (auto const& [final, f] : Finals()) all.insert(i + f);
        }
        return all;
    }();
    return syllables.count(letters) != 0;
}

// A dot anywhere but the front, or a mark anywhere but the end, means more than one syllable;
// otherwise the remaining letters must form one known syllable.
bool IsTwoSyllables(std::u32string const& zhuyin) {
    auto const dots = std::count(zhuyin.begin(), zhuyin.end(), kNeutralPrefix);
    if (dots > 1 || (dots == 1 && zhuyin.front() != kNeutralPrefix)) return true;
    auto const marks = std::count_if(zhuyin.begin(), zhuyin.end(), IsZhuyinToneMark);
    if (marks > 1 || (marks == 1 && !IsZhuyinToneMark(zhuyin.back()))) return true;
    return !IsOneZhuyinSyllable(ZhuyinLettersOf(zhuyin));
}

// Empty when the stored zhuyin equals the standard one; otherwise the checks run from coarsest to
// finest and the first that holds names the kind.
std::string ZhuyinKind(Row const& row, Syllable const& p) {
    auto const standard = StandardZhuyin(row.pinyinLower);
    if (standard && row.zhuyin == *standard) return {};
    auto const& zhuyin = row.zhuyin;
    bool const otherText = std::any_of(zhuyin.begin(), zhuyin.end(), [](char32_t c) {
        return !IsZhuyinLetter(c) && !IsZhuyinToneMark(c) && c != kNeutralPrefix;
    });
    if (otherText) return "zhuyin: other text";
    if (IsTwoSyllables(zhuyin)) return "zhuyin: two syllables";
    bool const sameLetters = standard && ZhuyinLettersOf(zhuyin) == ZhuyinLettersOf(*standard);
    // zhuyin is non-empty here, because an empty one has no known syllable and was already
    // reported as two syllables.
    if (sameLetters && zhuyin.front() == kNeutralPrefix && p.tone != 5) return "zhuyin: neutral mark";
    // Example: stored ㄏㄠˋ for "hǎo" against the standard ㄏㄠˇ has the same letters but tone 4, not
    // 3.
    if (sameLetters && ZhuyinToneOf(zhuyin) != p.tone) return "zhuyin: other tone";
    return "zhuyin: other syllable";
}

}  // namespace

// Marked letters take their capital from the table; ü is handled on its own because it lies
// outside a–z and carries no mark.
std::u32string Upper(std::u32string const& pinyin) {
    std::u32string out;
    for (char32_t c : pinyin) {
        auto const marked = MarkedLetters().find(c);
        if (marked != MarkedLetters().end()) {
            out += marked->second.upper;
        } else if (c >= U'a' && c <= U'z') {
            out += c - U'a' + U'A';
        } else if (c == U'ü') {
            out += U'Ü';
        } else {
            out += c;
        }
    }
    return out;
}

// Example: "lǜ" with 9 strokes gives plain "lü", hence "LV", then tone 4, then a zero-padded
// count: "LV4,09;".
std::string StandardKey(std::u32string const& pinyin, int strokes) {
    Syllable const s = Split(pinyin);
    std::string key;
    for (char32_t c : s.plain) key += c == U'ü' ? 'V' : static_cast<char>(c - U'a' + U'A');
    key += std::to_string(s.tone) + ",";
    if (strokes < 10) key += '0';
    key += std::to_string(strokes);
    key += ';';
    return key;
}

// Example: "mā" gives ㄇㄚ with no mark, "má" gives ㄇㄚˊ, and "ma" (tone 5) gives ·ㄇㄚ. The marks
// array is indexed by tone, so only entries 2 to 4 are used.
std::optional<std::u32string> StandardZhuyin(std::u32string const& pinyin) {
    Syllable const s = Split(pinyin);
    auto letters = ZhuyinLetters(s.plain);
    if (!letters) return std::nullopt;
    static char32_t const marks[] = {0, 0, U'ˊ', U'ˇ', U'ˋ'};
    if (s.tone == 5) return kNeutralPrefix + *letters;
    if (s.tone > 1) *letters += marks[s.tone];
    return letters;
}

std::string Kinds(Row const& row) {
    // Returning here keeps "none" away from the stroke parse and the key comparison.
    if (row.pinyinLower == U"none") return "no reading";
    Syllable const p = Split(row.pinyinLower);
    std::string kinds;
    auto add = [&kinds](std::string const& kind) {
        if (kind.empty()) return;
        kinds += (kinds.empty() ? "" : "; ") + kind;
    };
    // std::stoi throws if the stroke count does not start with a number.
    int const strokes = std::stoi(row.strokeCount);
    if (row.pinyinKey != StandardKey(row.pinyinLower, strokes)) add("key exception");
    // A neutral syllable has no mark, so its position is not checked.
    if (p.tone != 5 && p.markAt != MarkPosition(p.plain)) add("mark position");
    add(ZhuyinKind(row, p));
    if (p.tone == 5) add("neutral tone");
    return kinds;
}

}  // namespace audit
