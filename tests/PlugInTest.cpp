// The plug-in object's own operations. Its resource file and registration have tests of their own.
#include "plugin/PlugIn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "plugin/ResourceFile.h"
#include "support/TestSupport.h"

namespace {

using testsupport::LiveCounts;

void ExpectFixedAnswers(IPlugIn& plugIn) {
    EXPECT_EQ(plugIn.FirstFixedAnswer(), 1);
    EXPECT_EQ(plugIn.SecondFixedAnswer(), 1);
    EXPECT_EQ(plugIn.ThirdFixedAnswer(), 0);
    EXPECT_EQ(plugIn.FourthFixedAnswer(), 1);
}

// After each of the other operations, in turn.
TEST(PlugInTest, FixedAnswersNeverChange) {
    PlugIn plugIn;
    ExpectFixedAnswers(plugIn);
    void (*const operations[])(PlugIn&) = {
        [](PlugIn& p) { p.SetPluginID(0xFFFFFFFF); },
        [](PlugIn& p) { p.NoOp(); },
        [](PlugIn& p) { p.SetUpResourceFile(nullptr); },
        [](PlugIn& p) { p.CopyResourceFile(); },
        [](PlugIn& p) { p.RegisterAll(3); },  // no session: nothing is handed over
        [](PlugIn& p) { p.GetPluginID(); },
    };
    for (std::size_t i = 0; i < std::size(operations); ++i) {
        operations[i](plugIn);
        SCOPED_TRACE("after operation " + std::to_string(i));
        ExpectFixedAnswers(plugIn);
    }
}

TEST(PlugInTest, PluginIDKeepsAll32Bits) {
    PlugIn plugIn;
    EXPECT_EQ(plugIn.GetPluginID(), 0u);
    for (std::uint32_t id : {5u, 0x80000000u, 0xFFFFFFFFu, 0x12345678u, 0u}) {
        plugIn.SetPluginID(id);
        EXPECT_EQ(plugIn.GetPluginID(), id);
    }
}

TEST(PlugInTest, NoOpLeavesTheIDAndTheResourceFileRecord) {
    PlugIn plugIn;
    plugIn.SetPluginID(0xABCDEF01);
    ResourceFileInfo const record = pluginResourceFileInfo;
    plugIn.NoOp();
    plugIn.NoOp();
    EXPECT_EQ(plugIn.GetPluginID(), 0xABCDEF01u);
    EXPECT_EQ(std::memcmp(&record, &pluginResourceFileInfo, sizeof record), 0);
}

// The deleting destructor gives the block back to the heap it came from.
TEST(PlugInTest, PlugInOnTheHeapLivesInTheHostHeap) {
    LiveCounts const before;
    IPlugIn* const plugIn = new PlugIn;
    EXPECT_EQ(tessarin::testing::LastAllocatedBlock(), plugIn);
    EXPECT_EQ(tessarin::testing::LiveBlocks(), before.blocks + 1);
    delete plugIn;
    EXPECT_EQ(tessarin::testing::LastReleasedBlock(), plugIn);
    EXPECT_TRUE(before.Unchanged());
}

}  // namespace
