/*
 * Tests CVtUnknown through a one-operation interface. Without an owner, every query answers null
 * and both reference counts answer 0. With a RecordingOwner, the unknown ID returns the owner
 * after exactly one AddRef. Every other ID is forwarded to the owner's QueryInterface and its
 * answer passed back unchanged. AddRef and Release return the owner's results.
 */
#include "plugin/CVtUnknown.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TestSupport.h"

namespace {

using testsupport::RecordingOwner;

class IServed : public IVtUnknown {
public:
    virtual int Serve() = 0;
};

class Served final : public CVtUnknown<IServed> {
public:
    using CVtUnknown::CVtUnknown;
    int Serve() override { return 1; }
};

TEST(CVtUnknownTest, WithoutOwnerAnswersNullAndZero) {
    Served served(nullptr);
    for (InterfaceID id : {UnknownInterfaceID, 0u, 260u, 0xFFFFFFFFu}) EXPECT_EQ(served.QueryInterface(id), nullptr);
    EXPECT_EQ(served.AddRef(), 0u);
    EXPECT_EQ(served.Release(), 0u);
}

TEST(CVtUnknownTest, UnknownInterfaceIsTheOwnerWithOneReference) {
    RecordingOwner owner;
    Served served(&owner);
    EXPECT_EQ(served.QueryInterface(UnknownInterfaceID), &owner);
    EXPECT_EQ(owner.addRefs, 1);
    EXPECT_TRUE(owner.queries.empty());
    EXPECT_EQ(owner.releases, 0);
}

TEST(CVtUnknownTest, OtherInterfacesAreTheOwnersToAnswer) {
    RecordingOwner owner;
    RecordingOwner other;
    Served served(&owner);
    // Null, another object and served itself must each come back as given. queries is cleared so
    // that the size check counts only this round.
    for (IVtUnknown* answer : {static_cast<IVtUnknown*>(nullptr), static_cast<IVtUnknown*>(&other),
                               static_cast<IVtUnknown*>(&served)}) {
        owner.answer = answer;
        owner.queries.clear();
        // 0x10132 and 0xFFFF0132 match UnknownInterfaceID (0x132) in their low 16 bits only.
        std::vector<InterfaceID> const ids = {0u, 305u, 307u, 0x10132u, 0xFFFF0132u, 0x1E5D00u, 0xFFFFFFFFu};
        for (InterfaceID id : ids) {
            EXPECT_EQ(served.QueryInterface(id), answer) << std::hex << id;
            EXPECT_EQ(owner.queries.back(), id);
        }
        EXPECT_EQ(owner.queries.size(), ids.size());
    }
    // No AddRef across all 21 forwarded queries, so only the unknown ID adds a reference.
    EXPECT_EQ(owner.addRefs, 0);
}

TEST(CVtUnknownTest, AddRefAndReleasePassTheOwnersResults) {
    RecordingOwner owner;
    Served served(&owner);
    EXPECT_EQ(served.AddRef(), 41u);
    EXPECT_EQ(served.Release(), 40u);
    // Two Releases both returning 40 show the value is the owner's answer, not a count kept by
    // served.
    EXPECT_EQ(served.Release(), 40u);
    EXPECT_EQ(owner.addRefs, 1);
    EXPECT_EQ(owner.releases, 2);
    EXPECT_EQ(served.Serve(), 1);  // many releases never destroy the implementation
}

}  // namespace
