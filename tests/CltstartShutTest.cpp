/*
 * Tests the CltstartShut create and destroy pair and its two operations. LiveCounts snapshots
 * check that the host heap ends as it began, and a RecordingOwner shows which calls reach the
 * owner. Creation must take one block of CltstartShutSize from the host allocator, and destruction
 * must release that same block. Startup and Shutdown must change nothing observable. An ownerless
 * service answers null and 0, and a failed allocation must reach the caller as InjectedFailure
 * with nothing left live.
 */
#include "services/CltstartShut.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

using testsupport::FaultGuard;
using testsupport::LiveCounts;
using testsupport::RecordingOwner;

IStartupShutdownService& Service(IVtUnknown* created) { return *static_cast<IStartupShutdownService*>(created); }

TEST(CltstartShutTest, DestroyIgnoresNull) {
    LiveCounts const before;
    DestroyCltstartShut(nullptr);
    EXPECT_TRUE(before.Unchanged());
}

// The block address and size are read back from the host's allocation hooks right after creation,
// before any other allocation can replace them.
TEST(CltstartShutTest, LivesInABlockOfItsSizeFromTheHostHeapAndNeverTouchesItsOwner) {
    LiveCounts const before;
    RecordingOwner owner;
    IVtUnknown* const service = CreateCltstartShut(&owner);
    EXPECT_EQ(tessarin::testing::LastAllocatedBlock(), service);
    EXPECT_EQ(tessarin::testing::LastAllocationSize(), CltstartShutSize());
    EXPECT_EQ(CltstartShutSize(), 2 * sizeof(void*));  // its table of operations and the owner

    DestroyCltstartShut(service);
    EXPECT_EQ(tessarin::testing::LastReleasedBlock(), service);
    EXPECT_TRUE(before.Unchanged());
    EXPECT_EQ(owner.addRefs, 0);
    EXPECT_EQ(owner.releases, 0);
    EXPECT_TRUE(owner.queries.empty());
}

TEST(CltstartShutTest, StartupAndShutdownChangeNothing) {
    RecordingOwner owner;
    RecordingOwner answer;
    owner.answer = &answer;
    IVtUnknown* const service = CreateCltstartShut(&owner);
    for (int i = 0; i < 3; ++i) {
        Service(service).Shutdown();
        Service(service).Startup();
        Service(service).Startup();
    }
    // Checked before the unknown-ID query below, which adds one reference to the owner.
    EXPECT_EQ(owner.addRefs, 0);
    // ID 7 is forwarded, and the owner's answer comes back.
    EXPECT_EQ(service->QueryInterface(7), &answer);  // still serving its owner
    EXPECT_EQ(service->QueryInterface(UnknownInterfaceID), &owner);
    DestroyCltstartShut(service);
}

TEST(CltstartShutTest, WithoutOwnerAnswersNullAndZero) {
    IVtUnknown* const service = CreateCltstartShut(nullptr);
    for (InterfaceID id : {UnknownInterfaceID, 260u, 0x1E5D01u, 0u}) EXPECT_EQ(service->QueryInterface(id), nullptr);
    EXPECT_EQ(service->AddRef(), 0u);
    EXPECT_EQ(service->Release(), 0u);
    Service(service).Startup();
    Service(service).Shutdown();
    DestroyCltstartShut(service);
}

TEST(CltstartShutTest, FailedAllocationReachesTheCaller) {
    LiveCounts const before;
    FaultGuard const guard;
    tessarin::testing::FailAllocation(1);
    // Unchanged counts after the throw show that the failed creation holds nothing on the host
    // heap.
    EXPECT_THROW(CreateCltstartShut(nullptr), tessarin::testing::InjectedFailure);
    EXPECT_TRUE(before.Unchanged());
}

}  // namespace
