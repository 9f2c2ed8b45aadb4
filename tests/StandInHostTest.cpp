// The stand-in host is strict where the module's use of the host is fixed, so that a wrong use fails a test.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/TestSupport.h"
#include "tessarin/Q7Memory.h"
#include "tessarin/WideString.h"

namespace {

using testsupport::Utf8;

// Wide text takes the count 0x7FFFFFFF and narrow text -1; every other count raises.
TEST(StandInHostTest, StringsTakeOnlyTheWholeTextCounts) {
    struct Case {
        bool wide;
        int count;
        bool accepted;
    };
    for (Case const c : {Case{true, 0x7FFFFFFF, true}, Case{true, -1, false}, Case{true, 0, false},
                         Case{true, 3, false}, Case{false, -1, true}, Case{false, 0x7FFFFFFF, false},
                         Case{false, -2, false}, Case{false, 3, false}}) {
        testsupport::LiveCounts const before;
        auto const make = [&c] { return c.wide ? WideString(L"zhōng", c.count) : WideString("ZHONG1,04;", c.count); };
        if (c.accepted) {
            EXPECT_EQ(Utf8(make()), c.wide ? "zhōng" : "ZHONG1,04;");
        } else {
            EXPECT_THROW(make(), std::invalid_argument) << (c.wide ? "wide" : "narrow") << " count " << c.count;
        }
        EXPECT_TRUE(before.Unchanged());
    }
}

TEST(StandInHostTest, ReleasingNullIsCounted) {
    long const before = tessarin::testing::NullReleases();
    Q7Memory::RTLCompatibleDeleteDelegate(Q7Memory::RTLCompatibleNewDelegate(8));
    EXPECT_EQ(tessarin::testing::NullReleases(), before);
    Q7Memory::RTLCompatibleDeleteDelegate(nullptr);
    EXPECT_EQ(tessarin::testing::NullReleases(), before + 1);
}

}  // namespace
