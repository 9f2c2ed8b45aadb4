// The module's objects as the host reaches them: entry k of each object's table of operations, called through a
// plain function pointer. The host is compiled apart from the module and calls by position alone, so this test
// uses none of the module's interface declarations: a slot that moved fails here even when the module and the rest
// of the tests moved with it.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/LoadedModule.h"
#include "support/TestSupport.h"
#include "tessarin/Q7Memory.h"
#include "tessarin/TsFile.h"
#include "tessarin/WideString.h"

namespace {

using tessarin::testing::HostCall;
using tessarin::testing::HostCalls;
using tessarin::testing::RecordingRegistry;
using tessarin::testing::RecordingSession;
using testsupport::LiveCounts;
using testsupport::RecordingOwner;
using testsupport::SessionScope;
using testsupport::Utf8;
using Kind = HostCall::Kind;

// Entry slot of the object's table of operations.
void* Entry(void* object, std::size_t slot) { return (*static_cast<void* const* const*>(object))[slot]; }

// Calls the entry as a function taking the object first.
template <typename Result, typename... Arguments>
Result Call(void* object, std::size_t slot, Arguments... arguments) {
    return reinterpret_cast<Result (*)(void*, Arguments...)>(Entry(object, slot))(object, arguments...);
}

// A result of class type with a copy constructor or destructor of its own comes back through storage that the
// caller passes ahead of the object.
template <typename... Arguments>
void CallInto(void* result, void* object, std::size_t slot, Arguments... arguments) {
    reinterpret_cast<void (*)(void*, void*, Arguments...)>(Entry(object, slot))(result, object, arguments...);
}

// A lookup: the code point goes by reference, the WideString comes back by value.
std::string LookUp(void* rubydata, std::size_t slot, std::uint32_t codePoint) {
    alignas(WideString) unsigned char storage[sizeof(WideString)];
    CallInto(storage, rubydata, slot, &codePoint);
    WideString* const text = std::launder(reinterpret_cast<WideString*>(storage));
    std::string utf8 = Utf8(*text);
    text->~WideString();
    return utf8;
}

constexpr std::uint32_t kRubydataImplementationID = 0x1E5D00;
constexpr std::uint32_t kCltstartShutImplementationID = 0x1E5D01;

class InterfaceSlotTest : public testing::Test {
protected:
    void SetUp() override {
        plugIn_ = module_.PlugInObject();
        Call<void>(plugIn_, 9, std::uint32_t{61});  // RegisterAll
    }

    RegisteredImplementation const& Registered(std::uint32_t implementationID) {
        RegisteredImplementation const* const registered = registry_.FindImplementation(implementationID);
        if (registered == nullptr) throw std::runtime_error("nothing registered under that ID");
        return *registered;
    }

    RecordingRegistry registry_;
    RecordingSession session_{&registry_};
    SessionScope const scope_{&session_};
    testsupport::LoadedModule const module_{TARN61_MODULE_PATH};
    void* plugIn_ = nullptr;
    RecordingOwner owner_;
};

// IPlugIn: four fixed answers, a no-op, get and set of the plug-in ID, the resource file's set-up and copy,
// registration. The destructor pair after them is not called: the object is the module's static one.
TEST_F(InterfaceSlotTest, PlugInObject) {
    EXPECT_EQ(Call<int>(plugIn_, 0), 1);
    EXPECT_EQ(Call<int>(plugIn_, 1), 1);
    EXPECT_EQ(Call<int>(plugIn_, 2), 0);
    EXPECT_EQ(Call<int>(plugIn_, 3), 1);
    for (std::uint32_t id : {0xABCD1234u, 5u}) {
        Call<void>(plugIn_, 6, id);  // SetPluginID
        Call<void>(plugIn_, 4);      // NoOp
        EXPECT_EQ(Call<std::uint32_t>(plugIn_, 5), id);
    }

    int reference = 0;
    long const files = tessarin::testing::LiveFiles();
    Call<void>(plugIn_, 7, static_cast<void*>(&reference));  // SetUpResourceFile
    EXPECT_EQ(tessarin::testing::LiveFiles(), files + 1);
    alignas(TsFile) unsigned char storage[sizeof(TsFile)];
    CallInto(storage, plugIn_, 8);  // CopyResourceFile
    TsFile* const copy = std::launder(reinterpret_cast<TsFile*>(storage));
    MBaseResourceAccess::ResourceFileInfo const* const record = tessarin::testing::LastResourceFileInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->reference, &reference);
    EXPECT_EQ(copy->Identity(), record->file->Identity());
    copy->~TsFile();

    // SetUp registered once with 61; the registry saw exactly the two implementations, Rubydata first.
    std::vector<std::uint32_t> registered;
    for (HostCall const& call : HostCalls()) {
        if (call.kind != Kind::AddImplementation) continue;
        EXPECT_EQ(call.pluginID, 61u);
        registered.push_back(call.id);
    }
    EXPECT_EQ(registered, (std::vector<std::uint32_t>{kRubydataImplementationID, kCltstartShutImplementationID}));
}

// IRubyLibData: the three of IVtUnknown, then GetPinyinKey, GetPinyin, GetPinyinCapitalized, GetPinyinUppercase,
// GetZhuyin and GetStrokeCount. No destructor among them.
TEST_F(InterfaceSlotTest, Rubydata) {
    RegisteredImplementation const& rubydata = Registered(kRubydataImplementationID);
    RecordingOwner answer;
    owner_.answer = &answer;
    void* const object = rubydata.create(&owner_);

    EXPECT_EQ(Call<void*>(object, 0, std::uint32_t{306}), &owner_);  // QueryInterface
    EXPECT_EQ(Call<void*>(object, 0, std::uint32_t{7}), &answer);
    EXPECT_EQ(Call<std::uint32_t>(object, 1), 41u);  // AddRef: what the owner's AddRef answers
    EXPECT_EQ(Call<std::uint32_t>(object, 2), 40u);  // Release
    EXPECT_EQ(owner_.addRefs, 2);
    EXPECT_EQ(owner_.releases, 1);

    char const* const expected[] = {"ZHONG1,04;", "zhōng", "Zhōng", "ZHŌNG", "ㄓㄨㄥ", "4"};
    for (std::size_t lookup = 0; lookup < std::size(expected); ++lookup) {
        EXPECT_EQ(LookUp(object, 3 + lookup, 0x4E2D), expected[lookup]) << "slot " << 3 + lookup;
    }
    rubydata.destroy(static_cast<IVtUnknown*>(object));
}

// IStartupShutdownService: the three of IVtUnknown, Startup, Shutdown, then the destructor and its deleting form.
TEST_F(InterfaceSlotTest, CltstartShut) {
    RegisteredImplementation const& service = Registered(kCltstartShutImplementationID);
    LiveCounts const before;
    void* const object = service.create(&owner_);

    EXPECT_EQ(Call<void*>(object, 0, std::uint32_t{306}), &owner_);
    EXPECT_EQ(Call<std::uint32_t>(object, 1), 41u);
    EXPECT_EQ(Call<std::uint32_t>(object, 2), 40u);
    Call<void>(object, 3);  // Startup and Shutdown do nothing: their order is checked in InterfaceOrderTest
    Call<void>(object, 4);
    EXPECT_EQ(tessarin::testing::LiveBlocks(), before.blocks + 1);

    // The destructor leaves the block; its deleting form gives it back.
    Call<void>(object, 5);
    EXPECT_EQ(tessarin::testing::LiveBlocks(), before.blocks + 1);
    Q7Memory::RTLCompatibleDeleteDelegate(object);

    void* const second = service.create(&owner_);
    Call<void>(second, 6);
    EXPECT_EQ(tessarin::testing::LastReleasedBlock(), second);
    EXPECT_TRUE(before.Unchanged());
}

// The stand-in registry's slots that the module calls by position: Release at 2, AddAuxiliaryEntry at 4,
// AddImplementation at 5.
TEST(InterfaceSlotRegistryTest, SlotsTheModuleCalls) {
    RecordingRegistry registry;
    SessionScope const scope(nullptr);
    int pointer = 0;
    void* const object = static_cast<IVtUnknown*>(&registry);
    Call<void>(object, 4, std::uint32_t{1}, std::uint32_t{2}, static_cast<void*>(&pointer));
    Call<void>(object, 5, std::uint32_t{3}, std::uint32_t{4}, ImplementationCreate{}, ImplementationDestroy{},
               ImplementationSize{}, ImplementationHook{}, std::uintptr_t{5}, std::uintptr_t{6});
    Call<std::uint32_t>(object, 2);
    ASSERT_EQ(HostCalls().size(), 3u);
    EXPECT_EQ(HostCalls()[0], (HostCall{.kind = Kind::AddAuxiliaryEntry, .pluginID = 1, .id = 2, .pointer = &pointer}));
    EXPECT_EQ(HostCalls()[1], (HostCall{.kind = Kind::AddImplementation,
                                        .pluginID = 3,
                                        .id = 4,
                                        .implementation = {nullptr, nullptr, nullptr, nullptr, 5, 6}}));
    EXPECT_EQ(HostCalls()[2].kind, Kind::RegistryRelease);
}

}  // namespace
