// Audits the whole reading table as CreateRubydata builds it, read back through the six lookups: the row rules,
// the kinds of every row against the telling rows of tools/given_rows.tsv, every fixed text, and the figures of the whole table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>

#include "audit/RowKinds.h"
#include "ruby/Rubydata.h"
#include "ruby/table/ReadingBlocks.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Utf8;

std::u32string Wide(WideString const& text) { return std::u32string(text.Text(), text.Text() + text.Length()); }

std::string Hex(std::uint32_t codePoint) {
    std::ostringstream out;
    out << "U+" << std::uppercase << std::hex << codePoint;
    return out.str();
}

// A line of the given-rows file: the fixed texts of one code point ("-" where the sources decide) and its kinds.
struct GivenRow {
    std::array<std::string, 6> texts;
    std::string kinds;
};

std::vector<std::vector<std::string>> ReadTsv(char const* path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, '\t');) cells.push_back(cell);
        lines.push_back(cells);
    }
    return lines;
}

std::uint32_t CodePoint(std::string const& cell) {
    return static_cast<std::uint32_t>(std::stoul(cell.substr(2), nullptr, 16));
}

std::map<std::uint32_t, GivenRow> ReadGivenRows() {
    std::map<std::uint32_t, GivenRow> rows;
    for (auto const& cells : ReadTsv(GIVEN_ROWS_PATH)) {
        if (cells.size() != 8) {
            ADD_FAILURE() << cells[0] << ": 8 fields expected, found " << cells.size();
            continue;
        }
        GivenRow row;
        std::copy(cells.begin() + 1, cells.begin() + 7, row.texts.begin());
        row.kinds = cells[7] == "-" ? "" : cells[7];
        EXPECT_TRUE(rows.emplace(CodePoint(cells[0]), row).second) << cells[0] << " appears twice in given_rows.tsv";
    }
    return rows;
}

// A line of the block digests that the generator computes from its own rows, not from the C++ it writes.
struct BlockDigest {
    std::uint32_t first;
    std::uint32_t rows;
    std::uint64_t digest;
};

std::vector<BlockDigest> ReadBlockDigests() {
    std::vector<BlockDigest> blocks;
    for (auto const& cells : ReadTsv(BLOCK_DIGESTS_PATH)) {
        if (cells.size() != 3) {
            ADD_FAILURE() << cells[0] << ": 3 fields expected, found " << cells.size();
            continue;
        }
        blocks.push_back({CodePoint(cells[0]), static_cast<std::uint32_t>(std::stoul(cells[1])),
                          std::stoull(cells[2], nullptr, 16)});
    }
    return blocks;
}

class ReadingTableAuditTest : public testing::Test {
protected:
    // GoogleTest reports an exception from here only by skipping the suite's tests, so it is kept and each test
    // fails with it instead.
    static void SetUpTestSuite() {
        try {
            data_ = static_cast<Rubydata*>(CreateRubydata(nullptr));
            IRubyLibData& lookups = *data_;
            for (std::uint32_t c = FirstCodePoint; c <= LastCodePoint; ++c) {
                rows_.push_back({Wide(lookups.GetPinyin(c)), Wide(lookups.GetPinyinCapitalized(c)),
                                 Wide(lookups.GetPinyinUppercase(c)), Wide(lookups.GetZhuyin(c)),
                                 Utf8(lookups.GetStrokeCount(c)), Utf8(lookups.GetPinyinKey(c))});
            }
        } catch (std::exception const& e) {
            buildFailure_ = e.what();
        }
        given_ = ReadGivenRows();
    }
    static void TearDownTestSuite() { DestroyRubydata(data_); }
    void SetUp() override { ASSERT_EQ(buildFailure_, "") << "building the table failed"; }

    static audit::Row const& RowOf(std::uint32_t codePoint) { return rows_[codePoint - FirstCodePoint]; }

    static Rubydata* data_;
    static std::vector<audit::Row> rows_;
    static std::map<std::uint32_t, GivenRow> given_;
    static std::string buildFailure_;
};

Rubydata* ReadingTableAuditTest::data_ = nullptr;
std::vector<audit::Row> ReadingTableAuditTest::rows_;
std::map<std::uint32_t, GivenRow> ReadingTableAuditTest::given_;
std::string ReadingTableAuditTest::buildFailure_;

TEST_F(ReadingTableAuditTest, TableIsCompleteInOneBlock) {
    EXPECT_EQ(data_->Table().Count(), 125412u);
    EXPECT_EQ(data_->Table().Capacity(), 125412u);
    EXPECT_EQ(rows_.size(), 20902u);
}

// After block k the table holds 600 × (k + 1) entries (the last block adds 12), and entry 600 × k, the first it
// appended, is the pinyin of U+4E00 + 100 × k.
TEST_F(ReadingTableAuditTest, EachBlockAppendsItsOwnRowsInBuildOrder) {
    ASSERT_EQ(kReadingBlocks.size(), 210u);
    for (std::size_t blocks = 1; blocks <= kReadingBlocks.size(); ++blocks) {
        Rubydata partial(nullptr, std::span(kReadingBlocks).first(blocks));
        std::uint32_t const first = FirstCodePoint + static_cast<std::uint32_t>(100 * (blocks - 1));
        std::uint32_t const entries = std::min<std::uint32_t>(static_cast<std::uint32_t>(600 * blocks), TableCapacity);
        ASSERT_EQ(partial.Table().Count(), entries) << "blocks " << blocks;
        EXPECT_EQ(Utf8(partial.Table()[600 * static_cast<std::uint32_t>(blocks - 1)]), Utf8(data_->GetPinyin(first)));
        EXPECT_EQ(Utf8(partial.GetPinyinKey(first + 99)), blocks < 210 ? Utf8(data_->GetPinyinKey(first + 99)) : "");
        EXPECT_EQ(Utf8(partial.GetPinyin(first + 100)), "");
    }
}

// 64-bit FNV-1a over the UTF-8 texts of the rows in field order, each text followed by the byte 0xFF, which UTF-8
// never holds: the digest tools/table_files.py writes for a block.
std::uint64_t RowsDigest(std::span<audit::Row const> rows) {
    std::uint64_t digest = 0xCBF29CE484222325u;
    auto const add = [&digest](std::string const& text) {
        for (char const byte : text) digest = (digest ^ static_cast<unsigned char>(byte)) * 0x100000001B3u;
        digest = (digest ^ 0xFFu) * 0x100000001B3u;
    };
    for (audit::Row const& row : rows) {
        for (auto const* text : {&row.pinyinLower, &row.pinyinCapitalized, &row.pinyinUpper, &row.zhuyin}) {
            add(Utf8(*text));
        }
        add(row.strokeCount);
        add(row.pinyinKey);
    }
    return digest;
}

// The table read back through the lookups holds, block by block, the rows the generator chose: a block missing,
// doubled or out of build order, or rows moved inside a block, changes the digest of that block's place.
TEST_F(ReadingTableAuditTest, EveryBlockHoldsTheGeneratorsRows) {
    std::vector<BlockDigest> const blocks = ReadBlockDigests();
    std::map<std::uint64_t, std::uint32_t> blockOfDigest;
    for (BlockDigest const& block : blocks) blockOfDigest.emplace(block.digest, block.first);
    std::uint32_t next = FirstCodePoint;
    for (BlockDigest const& block : blocks) {
        // The digests cover the table block after block, so that none can be left out.
        ASSERT_EQ(block.first, next) << Hex(block.first);
        ASSERT_LE(block.first + block.rows - 1, LastCodePoint) << Hex(block.first);
        std::uint64_t const found = RowsDigest(std::span(rows_).subspan(block.first - FirstCodePoint, block.rows));
        if (found != block.digest) {
            auto const other = blockOfDigest.find(found);
            ADD_FAILURE() << "the block of " << Hex(block.first) << " (" << block.rows
                          << " rows) holds rows other than the generator's"
                          << (other == blockOfDigest.end() ? "" : ": those of the block of " + Hex(other->second));
        }
        next = block.first + block.rows;
    }
    EXPECT_EQ(next, LastCodePoint + 1);
}

bool HasWhiteSpaceOrControl(std::u32string const& text) {
    return std::any_of(text.begin(), text.end(), [](char32_t c) { return c <= 0x20 || (c >= 0x7F && c <= 0xA0); });
}

bool HasCombiningMark(std::u32string const& text) {
    return std::any_of(text.begin(), text.end(), [](char32_t c) { return c >= 0x300 && c <= 0x36F; });
}

TEST_F(ReadingTableAuditTest, EveryRowFollowsTheCapitalKeyAndStrokeRules) {
    for (std::uint32_t c = FirstCodePoint; c <= LastCodePoint; ++c) {
        audit::Row const& row = RowOf(c);
        SCOPED_TRACE(Hex(c));
        for (auto const* text : {&row.pinyinLower, &row.pinyinCapitalized, &row.pinyinUpper, &row.zhuyin}) {
            ASSERT_FALSE(text->empty());
            EXPECT_FALSE(HasWhiteSpaceOrControl(*text));
            EXPECT_FALSE(HasCombiningMark(*text));
        }
        ASSERT_FALSE(row.strokeCount.empty());
        EXPECT_EQ(row.strokeCount.find_first_not_of("0123456789"), std::string::npos);
        EXPECT_NE(row.strokeCount[0], '0');
        int const strokes = std::stoi(row.strokeCount);
        EXPECT_GE(strokes, 1);
        EXPECT_LE(strokes, 51);

        std::u32string const upper = audit::Upper(row.pinyinLower);
        std::u32string capitalized = upper.substr(0, 1);
        capitalized.append(row.pinyinLower, 1);
        EXPECT_EQ(row.pinyinCapitalized, capitalized);
        EXPECT_EQ(row.pinyinUpper, upper);
        if (c != 0x5462) {
            EXPECT_EQ(row.pinyinKey, audit::StandardKey(row.pinyinLower, strokes));
        }
        // The two digits of every key, the one exception's included, give the stroke count.
        EXPECT_EQ(row.pinyinKey.substr(row.pinyinKey.size() - 3), (strokes < 10 ? "0" : "") + row.strokeCount + ";");
    }
    EXPECT_EQ(RowOf(0x5462).pinyinKey, "NI2,08;");
}

TEST_F(ReadingTableAuditTest, RowsWithAKindAreExactlyTheGivenTellingRows) {
    for (std::uint32_t c = FirstCodePoint; c <= LastCodePoint; ++c) {
        audit::Row const& row = RowOf(c);
        auto const given = given_.find(c);
        std::string const givenKinds = given == given_.end() ? "" : given->second.kinds;
        EXPECT_EQ(audit::Kinds(row), givenKinds) << Hex(c) << " " << Utf8(row.pinyinLower) << " " << Utf8(row.zhuyin);
        if (!givenKinds.empty()) {
            for (std::string const& text : given->second.texts) EXPECT_NE(text, "-") << Hex(c);
        }
    }
}

TEST_F(ReadingTableAuditTest, EveryFixedTextStands) {
    for (auto const& [c, given] : given_) {
        audit::Row const& row = RowOf(c);
        std::array<std::string, 6> const stored = {Utf8(row.pinyinLower), Utf8(row.pinyinCapitalized),
                                                   Utf8(row.pinyinUpper), Utf8(row.zhuyin), row.strokeCount,
                                                   row.pinyinKey};
        for (std::size_t field = 0; field < 6; ++field) {
            if (given.texts[field] != "-") {
                EXPECT_EQ(stored[field], given.texts[field]) << Hex(c) << " field " << field;
            }
        }
    }
}

TEST_F(ReadingTableAuditTest, TellingRowsPerBlock) {
    std::map<std::string, int> perBlock;
    for (std::uint32_t c = FirstCodePoint; c <= LastCodePoint; ++c) {
        if (audit::Kinds(RowOf(c)).empty()) continue;
        std::uint32_t const first = FirstCodePoint + (c - FirstCodePoint) / 100 * 100;
        ++perBlock["AddReadings" + Hex(first).substr(2)];
    }
    auto const expected = ReadTsv(TELLING_ROWS_PER_BLOCK_PATH);
    EXPECT_EQ(expected.size(), 143u);
    for (auto const& cells : expected) EXPECT_EQ(perBlock[cells[0]], std::stoi(cells[1])) << cells[0];
}

TEST_F(ReadingTableAuditTest, KindCellsOfTheWholeTable) {
    std::map<std::string, int> cells;
    for (audit::Row const& row : rows_) {
        if (std::string kinds = audit::Kinds(row); !kinds.empty()) ++cells[kinds];
    }
    std::map<std::string, int> const expected = {
        {"zhuyin: other syllable", 485},
        {"zhuyin: other tone", 220},
        {"zhuyin: neutral mark", 210},
        {"neutral tone", 23},
        {"no reading", 23},
        {"zhuyin: two syllables", 14},
        {"zhuyin: other text", 10},
        {"zhuyin: other tone; neutral tone", 3},
        {"zhuyin: other syllable; neutral tone", 3},
        {"zhuyin: two syllables; neutral tone", 1},
        {"key exception; zhuyin: other tone; neutral tone", 1},
        {"mark position", 1},
    };
    EXPECT_EQ(cells, expected);
}

TEST_F(ReadingTableAuditTest, StrokeCountsThatOccur) {
    std::map<int, std::vector<std::uint32_t>> byStrokes;
    for (std::uint32_t c = FirstCodePoint; c <= LastCodePoint; ++c) byStrokes[std::stoi(RowOf(c).strokeCount)].push_back(c);
    // Every count from 1 to 36, then 39 and 51 alone.
    std::set<int> expected = {39, 51};
    for (int s = 1; s <= 36; ++s) expected.insert(s);
    std::vector<int> missing, unexpected;
    for (int s : expected) {
        if (!byStrokes.contains(s)) missing.push_back(s);
    }
    for (auto const& [strokes, codePoints] : byStrokes) {
        if (!expected.contains(strokes)) unexpected.push_back(strokes);
    }
    EXPECT_EQ(missing, std::vector<int>{}) << "stroke counts that no row has";
    EXPECT_EQ(unexpected, std::vector<int>{}) << "stroke counts that no row should have";
    EXPECT_EQ(byStrokes[51], std::vector<std::uint32_t>{0x9F98});
    EXPECT_EQ(byStrokes[39], std::vector<std::uint32_t>{0x9750});
    // 12 is the most frequent count, ahead of every other.
    for (auto const& [strokes, codePoints] : byStrokes) {
        if (strokes != 12) {
            EXPECT_LT(codePoints.size(), byStrokes.at(12).size()) << strokes << " strokes";
        }
    }
}

// How many rows of U+5828..U+5D3B have each stroke count. The figures are known apart from the sources the generator
// reads, so they check the stroke-order dictionary and the given rows of a whole range together.
TEST_F(ReadingTableAuditTest, StrokeCountsOfU5828ToU5D3B) {
    std::map<int, int> rowsPerCount;
    for (std::uint32_t c = 0x5828; c <= 0x5D3B; ++c) ++rowsPerCount[std::stoi(RowOf(c).strokeCount)];
    std::map<int, int> const expected = {
        {3, 18},   {4, 16},   {5, 32},  {6, 64},  {7, 106}, {8, 128}, {9, 131}, {10, 115},
        {11, 144}, {12, 136}, {13, 99}, {14, 100}, {15, 67}, {16, 46}, {17, 36}, {18, 10},
        {19, 16},  {20, 17},  {21, 5},  {22, 7},  {23, 3},  {24, 3},  {25, 1},
    };
    EXPECT_EQ(rowsPerCount, expected);
}

// The letters each field may hold over the whole table.
TEST_F(ReadingTableAuditTest, FieldsHoldOnlyTheirLetters) {
    std::u32string const pinyinLetters = U"abcdefghijklmnopqrstuwxyzāáǎàēéěèīíǐìōóǒòūúǔùǘǚǜňü";
    std::u32string const upperLetters = U"ABCDEFGHIJKLMNOPQRSTUWXYZĀÁǍÀĒÉĚÈĪÍǏÌŌÓǑÒŪÚǓÙǗǙǛŇÜ";
    std::u32string const zhuyinLetters = U"ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙㄚㄛㄜㄝㄞㄟㄠㄡㄢㄣㄤㄥㄦㄧㄨㄩㄫˊˇˋ·";
    std::string const keyLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,;";
    int plainU = 0;
    for (std::uint32_t c = FirstCodePoint; c <= LastCodePoint; ++c) {
        audit::Row const& row = RowOf(c);
        SCOPED_TRACE(Hex(c));
        EXPECT_EQ(row.pinyinLower.find_first_not_of(pinyinLetters), std::u32string::npos);
        EXPECT_EQ(row.pinyinUpper.find_first_not_of(upperLetters), std::u32string::npos);
        EXPECT_EQ(row.pinyinKey.find_first_not_of(keyLetters), std::string::npos);
        bool const noReading = row.pinyinLower == U"none";
        bool const otherText = audit::Kinds(row).find("zhuyin: other text") != std::string::npos;
        if (!otherText) {
            EXPECT_EQ((noReading ? row.zhuyin.substr(1) : row.zhuyin).find_first_not_of(zhuyinLetters),
                      std::u32string::npos);
        }
        if (noReading) {
            EXPECT_EQ(row.zhuyin, U".ㄋㄨㄥ");
        }
        if (row.pinyinLower.find(U'ü') != std::u32string::npos) {
            ++plainU;
            EXPECT_TRUE(row.pinyinLower == U"lüè" || row.pinyinLower == U"nüè");
        }
    }
    EXPECT_GT(plainU, 0);
}

}  // namespace
