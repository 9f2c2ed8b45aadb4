// The resource-file record as the host reads it, on records of the test's own; the module's one record is
// followed through the loaded module in ModuleLoadTest.
#include "plugin/ResourceFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "plugin/MResourceAccess.h"
#include "support/TestSupport.h"

namespace {

using testsupport::FaultGuard;
using testsupport::LiveCounts;
using testsupport::LiveFileCounts;
using testsupport::ReadRecordFields;
using testsupport::RecordFields;
using testsupport::RecordFile;
using testsupport::RecordReservedBytes;

int referenceA = 0;
int referenceB = 0;

// Deletes the record's file object when the test ends, however it ends.
struct RecordUnderTest {
    ResourceFileInfo record = InitialResourceFileInfo;
    ~RecordUnderTest() { DeleteResourceFile(record); }
};

TEST(ResourceFileTest, InitialRecordHoldsNoFileAndNoReference) {
    for (ResourceFileInfo const& record : {InitialResourceFileInfo, pluginResourceFileInfo}) {
        EXPECT_EQ(ReadRecordFields(record), (RecordFields{1, 0, -1, 0, nullptr}));
        EXPECT_EQ(RecordReservedBytes(record), std::vector<int>(6, 0));
        EXPECT_EQ(RecordFile(record), nullptr);
    }
}

TEST(ResourceFileTest, EachSetUpPutsANewFileObjectInAndWritesTheHostsValues) {
    struct Case {
        char const* name;
        std::vector<void*> references;  // one set-up each
        RecordFields expected;
    };
    for (Case const& c : {
             Case{"null on a fresh record", {nullptr}, {1, 0, -1, 0, nullptr}},
             Case{"a reference on a fresh record", {&referenceA}, {0, 0, -1, 1, &referenceA}},
             Case{"null after a reference", {&referenceA, nullptr}, {0, 0, -1, 1, &referenceA}},
             Case{"a second reference", {&referenceA, &referenceB}, {0, 0, -1, 1, &referenceB}},
             Case{"a reference after null", {nullptr, &referenceB}, {0, 0, -1, 1, &referenceB}},
         }) {
        LiveCounts const heap;
        LiveFileCounts const files;
        RecordUnderTest t;
        std::uint64_t previousFile = 0;
        for (void* reference : c.references) {
            SetUpResourceFile(t.record, reference);
            ASSERT_NE(RecordFile(t.record), nullptr) << c.name;
            EXPECT_NE(RecordFile(t.record)->Identity(), previousFile) << c.name << ": not a new file object";
            EXPECT_TRUE(files.Grown(1)) << c.name << ": the file object it replaced was not deleted";
            previousFile = RecordFile(t.record)->Identity();
        }
        EXPECT_EQ(ReadRecordFields(t.record), c.expected) << c.name;
        EXPECT_EQ(RecordReservedBytes(t.record), std::vector<int>(6, 0)) << c.name;
        EXPECT_TRUE(heap.Unchanged()) << c.name << ": file objects come from ZubFile, not Q7Memory";
    }
}

// From a record whose fields hold other values than the initial ones: a set-up without a reference leaves every
// small field alone, one with a reference writes each of them, and neither touches bytes 10 to 15.
TEST(ResourceFileTest, SetUpWritesEachFieldItOwnsAndNoOther) {
    RecordUnderTest t;
    t.record.status = 7;
    t.record.kind = 0x5A5A;
    t.record.index = 12345;
    t.record.hasReference = 9;
    std::memset(t.record.reserved, 0xA5, sizeof t.record.reserved);

    SetUpResourceFile(t.record, nullptr);
    EXPECT_EQ(ReadRecordFields(t.record), (RecordFields{7, 0x5A5A, 12345, 9, nullptr}));
    SetUpResourceFile(t.record, &referenceA);
    EXPECT_EQ(ReadRecordFields(t.record), (RecordFields{0, 0, -1, 1, &referenceA}));
    EXPECT_EQ(RecordReservedBytes(t.record), std::vector<int>(6, 0xA5));
}

// Whether the block or the file object cannot be made, the record keeps its earlier file object and values.
TEST(ResourceFileTest, FailedSetUpLeavesTheRecordAndNoBlock) {
    using Arm = void (*)(std::uint64_t) noexcept;
    for (Arm const arm : {Arm{tessarin::testing::FailFileBlock}, Arm{tessarin::testing::FailFileConstruction}}) {
        RecordUnderTest t;
        SetUpResourceFile(t.record, &referenceA);
        ResourceFileInfo const before = t.record;
        LiveFileCounts const files;
        FaultGuard const guard;
        arm(1);
        EXPECT_THROW(SetUpResourceFile(t.record, &referenceB), tessarin::testing::InjectedFailure);
        EXPECT_EQ(std::memcmp(&before, &t.record, sizeof before), 0);
        EXPECT_TRUE(files.Grown(0));
    }
}

TEST(ResourceFileTest, DeleteResourceFileDeletesTheOneFileObjectOnce) {
    RecordUnderTest t;
    LiveFileCounts const files;
    DeleteResourceFile(t.record);  // none yet
    EXPECT_TRUE(files.Grown(0));
    SetUpResourceFile(t.record, &referenceA);
    SetUpResourceFile(t.record, &referenceB);
    DeleteResourceFile(t.record);
    EXPECT_TRUE(files.Grown(0));
    EXPECT_EQ(RecordFile(t.record), nullptr);
    DeleteResourceFile(t.record);
    EXPECT_TRUE(files.Grown(0));
}

TEST(ResourceFileTest, AccessorReadsTheModulesRecord) {
    LiveCounts const heap;
    {
        MResourceAccess const access;
        EXPECT_EQ(tessarin::testing::LastResourceFileInfo(), &pluginResourceFileInfo);
    }
    // The deleting destructor gives the block back to the heap it came from.
    MBaseResourceAccess* const access = new MResourceAccess;
    EXPECT_EQ(tessarin::testing::LastAllocatedBlock(), access);
    delete access;
    EXPECT_EQ(tessarin::testing::LastReleasedBlock(), access);
    EXPECT_TRUE(heap.Unchanged());
    EXPECT_EQ(tessarin::testing::LiveResourceAccessors(), 0);
}

}  // namespace
