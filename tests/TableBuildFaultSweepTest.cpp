// Faults injected all over a full table build: wherever an allocation or a string construction or copy fails,
// the failure reaches the caller of CreateRubydata and nothing the build made stays alive.
#include <gtest/gtest.h>

#include <set>

#include "ruby/Rubydata.h"
#include "ruby/table/ReadingBlocks.h"
#include "support/TestSupport.h"

namespace {

using testsupport::FaultGuard;
using testsupport::LiveCounts;

// Each entry costs two string operations: the temporary and its copy into the table.
constexpr std::uint64_t kStringOperationsPerBuild = 2ull * TableCapacity;
constexpr std::uint64_t kSweepStride = 251;

void ExpectFailureLeavesNothing(void (*arm)(std::uint64_t), std::uint64_t point) {
    LiveCounts const before;
    FaultGuard const guard;
    arm(point);
    EXPECT_THROW(CreateRubydata(nullptr), tessarin::testing::InjectedFailure) << "point " << point;
    EXPECT_TRUE(before.Unchanged()) << "point " << point;
}

TEST(TableBuildFaultSweepTest, BuildMakesTheOperationsTheSweepCounts) {
    auto const allocations = tessarin::testing::Allocations();
    auto const operations = tessarin::testing::StringOperations();
    DestroyRubydata(CreateRubydata(nullptr));
    // The object, the container and its one storage block.
    EXPECT_EQ(tessarin::testing::Allocations() - allocations, 3u);
    EXPECT_EQ(tessarin::testing::StringOperations() - operations, kStringOperationsPerBuild);
}

TEST(TableBuildFaultSweepTest, EveryAllocationFails) {
    for (std::uint64_t point = 1; point <= 3; ++point) ExpectFailureLeavesNothing(tessarin::testing::FailAllocation, point);
}

// Every k-th string operation, and the first and last of every block.
TEST(TableBuildFaultSweepTest, StringOperationsFailAcrossTheBuild) {
    std::set<std::uint64_t> points;
    for (std::uint64_t point = 1; point <= kStringOperationsPerBuild; point += kSweepStride) points.insert(point);
    std::uint64_t blockStart = 0;
    for (std::size_t block = 0; block < kReadingBlocks.size(); ++block) {
        std::uint64_t const operations = block + 1 < kReadingBlocks.size() ? 1200 : 24;
        points.insert(blockStart + 1);
        points.insert(blockStart + operations);
        blockStart += operations;
    }
    ASSERT_EQ(blockStart, kStringOperationsPerBuild);
    for (std::uint64_t point : points) ExpectFailureLeavesNothing(tessarin::testing::FailStringOperation, point);
}

}  // namespace
