/*
 * Checks WideStringVector, the growable array of WideString that the table is built in. It covers
 * the empty state, the byte layout the host reads, the growth rule, Reserve, appending one of the
 * container's own elements, and failures. For each allocation or string copy that can fail, the
 * tests show the container, its block and its strings stay as they were. LiveCounts snapshots
 * taken before each scope confirm that nothing made during it stays alive.
 */
#include "ruby/WideStringVector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/TestSupport.h"

namespace {

using testsupport::FaultGuard;
using testsupport::LiveCounts;
using testsupport::Utf8;

WideString Text(char const* text) { return WideString(text, -1); }

// Each element's text is the count at the time it is appended, so element i always reads as the
// decimal i. The growth and failure tests rely on this to check order and content.
void AppendNumbered(WideStringVector& vector, int n) {
    for (int i = 0; i < n; ++i) vector.Append(Text(std::to_string(vector.Count()).c_str()));
}

TEST(WideStringVectorTest, NewContainerHasNoStorage) {
    WideStringVector vector;
    EXPECT_EQ(vector.Capacity(), 0u);
    EXPECT_EQ(vector.Count(), 0u);
    EXPECT_EQ(vector.Storage(), nullptr);
}

// The host reads the container by offset: capacity at 0, count at 4, storage at 8.
TEST(WideStringVectorTest, FieldsLieAtTheirOffsets) {
    WideStringVector vector;
    vector.Reserve(10);
    AppendNumbered(vector, 3);
    std::uint32_t capacity = 0;
    std::uint32_t count = 0;
    WideString const* storage = nullptr;
    // Raw byte reads tie the check to the layout, not to member names. The 16-byte size check
    // means the storage pointer fills bytes 8 to 15.
    auto const* bytes = reinterpret_cast<unsigned char const*>(&vector);
    std::memcpy(&capacity, bytes + 0, sizeof capacity);
    std::memcpy(&count, bytes + 4, sizeof count);
    std::memcpy(&storage, bytes + 8, sizeof storage);
    EXPECT_EQ(capacity, 10u);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(storage, vector.Storage());
    EXPECT_EQ(sizeof(WideStringVector), 16u);
}

// A full container of each capacity grows to 8 from 3 or less, else by half dropping any fraction; the elements
// stay in order. Capacities too large to fill here are checked through GrownCapacity alone.
TEST(WideStringVectorTest, FullContainerGrowsTo8ThenByHalf) {
    struct Case {
        std::uint32_t capacity;
        std::uint32_t grown;
    };
    // Worked growth: 8 becomes 8 + 4 = 12, 5 becomes 5 + 2 = 7, and 4 becomes 6, while 3 or less
    // becomes 8. At the top, 0x55555555 + 0x2AAAAAAA = 0x7FFFFFFF. Both 0xAAAAAAAA and 0xFFFFFFFE
    // give 0xFFFFFFFF, so growth stops at the 32-bit maximum instead of wrapping.
    for (Case const c : {Case{0, 8}, Case{1, 8}, Case{2, 8}, Case{3, 8}, Case{4, 6}, Case{5, 7}, Case{8, 12},
                         Case{12, 18}, Case{18, 27}, Case{27, 40}, Case{40, 60}, Case{60, 90}, Case{90, 135},
                         Case{0x55555555, 0x7FFFFFFF}, Case{0xAAAAAAAA, 0xFFFFFFFF}, Case{0xFFFFFFFE, 0xFFFFFFFF}}) {
        // Count equal to capacity means the container is full.
        EXPECT_EQ(GrownCapacity(c.capacity, c.capacity), c.grown) << "capacity " << c.capacity;
        if (c.capacity > 1000) continue;
        LiveCounts const before;
        {
            WideStringVector vector;
            // Reserve sets the exact capacity, so filling it leaves the next append to trigger
            // growth. Capacity 0 reserves nothing, and the single append grows it to 8.
            vector.Reserve(c.capacity);
            AppendNumbered(vector, static_cast<int>(c.capacity));
            ASSERT_EQ(vector.Capacity(), c.capacity);
            AppendNumbered(vector, 1);
            EXPECT_EQ(vector.Capacity(), c.grown) << "capacity " << c.capacity;
            ASSERT_EQ(vector.Count(), c.capacity + 1);
            for (std::uint32_t i = 0; i < vector.Count(); ++i) EXPECT_EQ(Utf8(vector[i]), std::to_string(i));
        }
        EXPECT_TRUE(before.Unchanged()) << "capacity " << c.capacity;
    }
}

TEST(WideStringVectorTest, ReserveNeverShrinksAndZeroAllocatesNothing) {
    WideStringVector vector;
    auto const allocations = tessarin::testing::Allocations();
    vector.Reserve(0);
    EXPECT_EQ(tessarin::testing::Allocations(), allocations);
    EXPECT_EQ(vector.Storage(), nullptr);

    vector.Reserve(20);
    AppendNumbered(vector, 5);
    WideString const* const storage = vector.Storage();
    // Reserving at or below the current 20 keeps the block, so the one counted allocation is
    // Reserve(20).
    for (std::uint32_t n : {0u, 5u, 19u, 20u}) {
        vector.Reserve(n);
        EXPECT_EQ(vector.Capacity(), 20u);
        EXPECT_EQ(vector.Storage(), storage);
    }
    EXPECT_EQ(tessarin::testing::Allocations(), allocations + 1);
}

TEST(WideStringVectorTest, SelfAppendWhileFullStoresACopy) {
    WideStringVector vector;
    // Eight appends give capacity 8. The long text then lands at index 8 and grows the container
    // to 12, and the loop fills the rest.
    AppendNumbered(vector, 8);
    vector.Append(Text("a text longer than the inline room"));
    while (vector.Count() < vector.Capacity()) AppendNumbered(vector, 1);
    ASSERT_EQ(vector.Count(), vector.Capacity());

    // The argument lives in the block that growth replaces, yet the stored element must still read
    // the original text.
    vector.Append(vector[8]);
    EXPECT_EQ(Utf8(vector[vector.Count() - 1]), "a text longer than the inline room");
    vector.Append(vector[vector.Count() - 1]);
    EXPECT_EQ(Utf8(vector[vector.Count() - 1]), "a text longer than the inline room");
}

TEST(WideStringVectorTest, WholeTableFitsTheReservedBlock) {
    LiveCounts const before;
    {
        WideStringVector vector;
        // With the full size reserved up front, 125412 appends make no further allocation and keep
        // the same block.
        vector.Reserve(125412);
        WideString const* const storage = vector.Storage();
        auto const allocations = tessarin::testing::Allocations();
        WideString const text(L"zhōng", 0x7FFFFFFF);
        for (int i = 0; i < 125412; ++i) vector.Append(text);
        EXPECT_EQ(vector.Capacity(), 125412u);
        EXPECT_EQ(vector.Count(), 125412u);
        EXPECT_EQ(vector.Storage(), storage);
        EXPECT_EQ(tessarin::testing::Allocations(), allocations);
    }
    EXPECT_TRUE(before.Unchanged());
}

// Each failure point of growing a full container of 8: the allocation, each old element's copy, the new value.
TEST(WideStringVectorTest, FailedGrowthLeavesTheContainerAsItWas) {
    // Point 0 fails allocating the larger block. Points 1 to 8 fail copying old elements 0 to 7,
    // and point 9 fails copying the new value.
    for (int point = 0; point <= 9; ++point) {
        LiveCounts const before;
        {
            FaultGuard const guard;
            WideStringVector vector;
            AppendNumbered(vector, 8);
            WideString const value(L"new", 0x7FFFFFFF);
            WideString const* const storage = vector.Storage();
            long const blocks = tessarin::testing::LiveBlocks();
            long const strings = tessarin::testing::LiveStrings();
            if (point == 0) {
                tessarin::testing::FailAllocation(1);
            } else {
                tessarin::testing::FailStringOperation(static_cast<std::uint64_t>(point));
            }
            EXPECT_THROW(vector.Append(value), tessarin::testing::InjectedFailure) << "point " << point;
            EXPECT_EQ(vector.Capacity(), 8u);
            EXPECT_EQ(vector.Count(), 8u);
            EXPECT_EQ(vector.Storage(), storage);
            EXPECT_EQ(tessarin::testing::LiveBlocks(), blocks);
            EXPECT_EQ(tessarin::testing::LiveStrings(), strings);
            for (std::uint32_t i = 0; i < 8; ++i) EXPECT_EQ(Utf8(vector[i]), std::to_string(i));
        }
        EXPECT_TRUE(before.Unchanged()) << "point " << point;
    }
}

TEST(WideStringVectorTest, FailedReserveAndFailedCopyIntoFreeRoomChangeNothing) {
    FaultGuard const guard;
    WideStringVector vector;
    AppendNumbered(vector, 3);
    long const blocks = tessarin::testing::LiveBlocks();

    // Reserve(100) copies the three elements into a new block. Failing the second copy must give
    // that block back and keep capacity 8.
    tessarin::testing::FailStringOperation(2);
    EXPECT_THROW(vector.Reserve(100), tessarin::testing::InjectedFailure);
    EXPECT_EQ(vector.Capacity(), 8u);
    EXPECT_EQ(tessarin::testing::LiveBlocks(), blocks);

    WideString const value(L"x", 0x7FFFFFFF);
    // With room free, Append copies straight into storage, and a failed copy leaves the count at
    // 3.
    tessarin::testing::FailStringOperation(1);
    EXPECT_THROW(vector.Append(value), tessarin::testing::InjectedFailure);
    EXPECT_EQ(vector.Count(), 3u);
    EXPECT_EQ(Utf8(vector[2]), "2");
}

}  // namespace
