// Where each operation of the interfaces stands in its table, read from the declarations and compared with the
// positions the host calls. InterfaceSlotTest calls the built module by position; this covers what a call cannot
// tell apart: Startup and Shutdown both do nothing, and an optimising build may even fold them into one function.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "plugin/IPlugIn.h"
#include "ruby/IRubyLibData.h"
#include "services/IStartupShutdownService.h"
#include "tessarin/IImplementationRegistry.h"

namespace {

// The slot of a virtual operation, from a pointer to it: under the Itanium C++ ABI that pointer holds 1 plus the
// byte offset of the operation's entry in the table.
template <typename Member>
std::size_t SlotOf(Member member) {
    struct {
        std::uintptr_t entry;
        std::ptrdiff_t adjustment;
    } raw;
    static_assert(sizeof member == sizeof raw);
    std::memcpy(&raw, &member, sizeof raw);
    EXPECT_EQ(raw.entry % 2, 1u) << "not a virtual operation";
    return (raw.entry - 1) / sizeof(void*);
}

TEST(InterfaceOrderTest, EveryOperationStandsInItsSlot) {
    EXPECT_EQ(SlotOf(&IVtUnknown::QueryInterface), 0u);
    EXPECT_EQ(SlotOf(&IVtUnknown::AddRef), 1u);
    EXPECT_EQ(SlotOf(&IVtUnknown::Release), 2u);

    EXPECT_EQ(SlotOf(&IRubyLibData::GetPinyinKey), 3u);
    EXPECT_EQ(SlotOf(&IRubyLibData::GetPinyin), 4u);
    EXPECT_EQ(SlotOf(&IRubyLibData::GetPinyinCapitalized), 5u);
    EXPECT_EQ(SlotOf(&IRubyLibData::GetPinyinUppercase), 6u);
    EXPECT_EQ(SlotOf(&IRubyLibData::GetZhuyin), 7u);
    EXPECT_EQ(SlotOf(&IRubyLibData::GetStrokeCount), 8u);

    EXPECT_EQ(SlotOf(&IStartupShutdownService::Startup), 3u);
    EXPECT_EQ(SlotOf(&IStartupShutdownService::Shutdown), 4u);

    EXPECT_EQ(SlotOf(&IPlugIn::FirstFixedAnswer), 0u);
    EXPECT_EQ(SlotOf(&IPlugIn::SecondFixedAnswer), 1u);
    EXPECT_EQ(SlotOf(&IPlugIn::ThirdFixedAnswer), 2u);
    EXPECT_EQ(SlotOf(&IPlugIn::FourthFixedAnswer), 3u);
    EXPECT_EQ(SlotOf(&IPlugIn::NoOp), 4u);
    EXPECT_EQ(SlotOf(&IPlugIn::GetPluginID), 5u);
    EXPECT_EQ(SlotOf(&IPlugIn::SetPluginID), 6u);
    EXPECT_EQ(SlotOf(&IPlugIn::SetUpResourceFile), 7u);
    EXPECT_EQ(SlotOf(&IPlugIn::CopyResourceFile), 8u);
    EXPECT_EQ(SlotOf(&IPlugIn::RegisterAll), 9u);

    EXPECT_EQ(SlotOf(&IImplementationRegistry::AddAuxiliaryEntry), 4u);
    EXPECT_EQ(SlotOf(&IImplementationRegistry::AddImplementation), 5u);
}

}  // namespace
