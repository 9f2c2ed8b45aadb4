// Rubydata over rows that the test supplies: lifecycle, lookups, failures.
#include "ruby/Rubydata.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "ruby/ReadingRow.h"
#include "tessarin/Q7Memory.h"
#include "support/TestSupport.h"

namespace {

using testsupport::FaultGuard;
using testsupport::LiveCounts;
using testsupport::RecordingOwner;
using testsupport::Utf8;

// The first two code points of the table, then U+4E02 with a text longer than a string's inline room.
void AddTestRows(Rubydata& data) {
    static constexpr ReadingRow rows[] = {
        {L"yī", L"Yī", L"YĪ", L"ㄧ", "1", "YI1,01;"},
        {L"dīng", L"Dīng", L"DĪNG", L"ㄉㄧㄥ", "2", "DING1,02;"},
        {L"chuǎng", L"Chuǎng", L"CHUǍNG", L"ㄔㄨㄤˇ", "12", "CHUANG3,12;"},
    };
    AppendReadingRows(data, rows);
}

void AddTestRowsAgain(Rubydata& data) { AddTestRows(data); }

constexpr std::array<ReadingBlock, 2> kTestBlocks = {AddTestRows, AddTestRowsAgain};

struct DestroyRubydataDeleter {
    void operator()(Rubydata* data) const { DestroyRubydata(data); }
};

// Made as CreateRubydata makes the object, over the test's blocks.
std::unique_ptr<Rubydata, DestroyRubydataDeleter> MakeTestRubydata(IVtUnknown* owner) {
    void* const block = Q7Memory::RTLCompatibleNewDelegate(RubydataSize());
    try {
        return std::unique_ptr<Rubydata, DestroyRubydataDeleter>(new (block) Rubydata(owner, kTestBlocks));
    } catch (...) {
        Q7Memory::RTLCompatibleDeleteDelegate(block);
        throw;
    }
}

struct LookupCase {
    std::uint32_t codePoint;
    char const* expected[6];  // GetPinyinKey, GetPinyin, GetPinyinCapitalized, GetPinyinUppercase, GetZhuyin, GetStrokeCount
};

void ExpectLookups(IRubyLibData& data, LookupCase const& c) {
    EXPECT_EQ(Utf8(data.GetPinyinKey(c.codePoint)), c.expected[0]) << std::hex << c.codePoint;
    EXPECT_EQ(Utf8(data.GetPinyin(c.codePoint)), c.expected[1]) << std::hex << c.codePoint;
    EXPECT_EQ(Utf8(data.GetPinyinCapitalized(c.codePoint)), c.expected[2]) << std::hex << c.codePoint;
    EXPECT_EQ(Utf8(data.GetPinyinUppercase(c.codePoint)), c.expected[3]) << std::hex << c.codePoint;
    EXPECT_EQ(Utf8(data.GetZhuyin(c.codePoint)), c.expected[4]) << std::hex << c.codePoint;
    EXPECT_EQ(Utf8(data.GetStrokeCount(c.codePoint)), c.expected[5]) << std::hex << c.codePoint;
}

// Each lookup copies its entry; destroying the copies leaves the table as it was.
TEST(RubydataTest, LookupsReturnTheFieldsOfTheRow) {
    auto data = MakeTestRubydata(nullptr);
    WideString const* const storage = data->Table().Storage();
    long const strings = tessarin::testing::LiveStrings();
    for (LookupCase const& c : {
             LookupCase{0x4E00, {"YI1,01;", "yī", "Yī", "YĪ", "ㄧ", "1"}},
             LookupCase{0x4E01, {"DING1,02;", "dīng", "Dīng", "DĪNG", "ㄉㄧㄥ", "2"}},
             LookupCase{0x4E02, {"CHUANG3,12;", "chuǎng", "Chuǎng", "CHUǍNG", "ㄔㄨㄤˇ", "12"}},
             // The second block's rows come after the first's: U+4E03 is the first row again.
             LookupCase{0x4E03, {"YI1,01;", "yī", "Yī", "YĪ", "ㄧ", "1"}},
         }) {
        ExpectLookups(*data, c);
    }
    EXPECT_EQ(tessarin::testing::LiveStrings(), strings);
    EXPECT_EQ(data->Table().Storage(), storage);
    EXPECT_EQ(data->Table().Count(), 36u);
    EXPECT_EQ(data->Table().Capacity(), TableCapacity);
    EXPECT_EQ(Utf8(data->Table()[0]), "yī");
    EXPECT_EQ(Utf8(data->Table()[35]), "CHUANG3,12;");
}

// The first and last rows of the whole table and the code points just outside it. Run under the sanitizers and
// valgrind too, which see any read past the table's storage block.
TEST(RubydataTest, LookupsAtTheEdgesOfTheWholeTable) {
    LiveCounts const before;
    {
        std::unique_ptr<Rubydata, DestroyRubydataDeleter> data(static_cast<Rubydata*>(CreateRubydata(nullptr)));
        for (LookupCase const& c : {
                 LookupCase{0x4DFF, {"", "", "", "", "", ""}},
                 LookupCase{0x4E00, {"YI1,01;", "yī", "Yī", "YĪ", "ㄧ", "1"}},
                 LookupCase{0x9FA5, {"YU4,26;", "yù", "Yù", "YÙ", "ㄩˋ", "26"}},
                 LookupCase{0x9FA6, {"", "", "", "", "", ""}},
             }) {
            ExpectLookups(*data, c);
        }
    }
    EXPECT_TRUE(before.Unchanged());
}

// Outside U+4E00..U+9FA5, or past the rows that stand, every lookup answers an empty string.
TEST(RubydataTest, CodePointsWithoutARowGiveEmptyStrings) {
    auto data = MakeTestRubydata(nullptr);
    for (std::uint32_t codePoint : {0x4E00u - 1, 0u, 0x4E06u, 0x9FA5u, 0x9FA6u, 0xFFFFFFFFu, 0x80000000u,
                                    // 6 × (c − 0x4E00) wraps to a small index for these in 32 bits
                                    0x4E00u + 0x2AAAAAABu, 0x4E00u + 0xD5555556u}) {
        ExpectLookups(*data, LookupCase{codePoint, {"", "", "", "", "", ""}});
    }
}

TEST(RubydataTest, CreateAndDestroyLeaveNothingAliveAndTouchNoOwnerReference) {
    LiveCounts const before;
    RecordingOwner owner;
    {
        auto data = MakeTestRubydata(&owner);
        EXPECT_EQ(data->QueryInterface(UnknownInterfaceID), &owner);
    }
    EXPECT_EQ(owner.addRefs, 1);
    EXPECT_EQ(owner.releases, 0);
    EXPECT_TRUE(before.Unchanged());
}

TEST(RubydataTest, DestroyRubydataIgnoresNull) {
    LiveCounts const before;
    DestroyRubydata(nullptr);
    EXPECT_TRUE(before.Unchanged());
}

// The object's block is CreateRubydata's first allocation: failing the second (the container) leaves it as the
// last one made, and gives it back.
TEST(RubydataTest, RubydataSizeIsWhatCreateRubydataAllocates) {
    LiveCounts const before;
    FaultGuard const guard;
    tessarin::testing::FailAllocation(2);
    EXPECT_THROW(CreateRubydata(nullptr), tessarin::testing::InjectedFailure);
    EXPECT_EQ(tessarin::testing::LastAllocationSize(), RubydataSize());
    EXPECT_EQ(tessarin::testing::LastReleasedBlock(), tessarin::testing::LastAllocatedBlock());
    EXPECT_TRUE(before.Unchanged());
    // The object holds the owner and the table pointer behind its table of operations.
    EXPECT_EQ(RubydataSize(), 3 * sizeof(void*));
}

TEST(RubydataTest, FourthCallbackDoesNothing) {
    LiveCounts const before;
    auto const allocations = tessarin::testing::Allocations();
    auto const operations = tessarin::testing::StringOperations();
    RubydataNoOp();
    EXPECT_EQ(tessarin::testing::Allocations(), allocations);
    EXPECT_EQ(tessarin::testing::StringOperations(), operations);
    EXPECT_TRUE(before.Unchanged());
}

// The host may call from several threads at once. The stand-in's counts must not drift under it either, or the
// leak checks would report leaks that are not there.
TEST(RubydataTest, LookupsFromSeveralThreadsOnOneObject) {
    auto data = MakeTestRubydata(nullptr);
    LiveCounts const before;
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&data, &wrong] {
            for (int i = 0; i < 20000; ++i) {
                if (!(data->GetPinyinKey(0x4E02) == WideString("CHUANG3,12;", -1))) ++wrong;
                if (!(data->GetStrokeCount(0x4E01) == WideString("2", -1))) ++wrong;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(before.Unchanged());
}

// Every allocation and every string operation of a construction, made to fail in turn: the failure reaches the
// caller and nothing stays alive. The test blocks make 1 + 1 allocations (object, container, storage) and
// 2 × 36 string operations.
TEST(RubydataTest, FailureAnywhereInConstructionLeavesNothingAlive) {
    for (int allocation = 1; allocation <= 3; ++allocation) {
        LiveCounts const before;
        FaultGuard const guard;
        tessarin::testing::FailAllocation(static_cast<std::uint64_t>(allocation));
        EXPECT_THROW(MakeTestRubydata(nullptr), tessarin::testing::InjectedFailure) << allocation;
        EXPECT_TRUE(before.Unchanged()) << "allocation " << allocation;
    }
    for (int operation = 1; operation <= 72; ++operation) {
        LiveCounts const before;
        FaultGuard const guard;
        tessarin::testing::FailStringOperation(static_cast<std::uint64_t>(operation));
        EXPECT_THROW(MakeTestRubydata(nullptr), tessarin::testing::InjectedFailure) << operation;
        EXPECT_TRUE(before.Unchanged()) << "string operation " << operation;
    }
}

TEST(RubydataTest, FailedLookupLeavesTheTableUnchanged) {
    auto data = MakeTestRubydata(nullptr);
    FaultGuard const guard;
    tessarin::testing::FailStringOperation(1);
    EXPECT_THROW(data->GetZhuyin(0x4E01), tessarin::testing::InjectedFailure);
    EXPECT_EQ(Utf8(data->GetZhuyin(0x4E01)), "ㄉㄧㄥ");
    EXPECT_EQ(data->Table().Count(), 36u);
}

TEST(RubydataTest, CreateTableTwiceKeepsTheFirstContainer) {
    auto data = MakeTestRubydata(nullptr);
    WideString const* const storage = data->Table().Storage();
    auto const allocations = tessarin::testing::Allocations();
    data->CreateTable();
    EXPECT_EQ(data->Table().Storage(), storage);
    EXPECT_EQ(tessarin::testing::Allocations(), allocations);
}

}  // namespace
