// The built tarn61.so, loaded and unloaded as the host does it. Every load starts from the module's load-time state.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "plugin/IPlugIn.h"
#include "ruby/IRubyLibData.h"
#include "services/IStartupShutdownService.h"
#include "support/LoadedModule.h"
#include "support/TestSupport.h"

namespace {

using tessarin::testing::HostCall;
using tessarin::testing::HostCalls;
using tessarin::testing::LastResourceFileInfo;
using tessarin::testing::LiveFiles;
using tessarin::testing::RecordingRegistry;
using tessarin::testing::RecordingSession;
using testsupport::FaultGuard;
using testsupport::ReadRecordFields;
using testsupport::RecordFields;
using testsupport::RecordFile;
using testsupport::RecordingOwner;
using testsupport::RecordReservedBytes;
using testsupport::SessionScope;

constexpr char const* kModulePath = TARN61_MODULE_PATH;

bool ModuleIsLoaded() {
    // RTLD_NOLOAD makes dlopen hand back a handle only when the module is already resident,
    // without loading it; the dlclose gives back the reference that successful dlopen took, so the
    // check itself never keeps the module loaded.
    void* const handle = dlopen(kModulePath, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    dlclose(handle);
    return true;
}

// The module loaded from its build path, with its plug-in object seen through IPlugIn.
class LoadedModule : public testsupport::LoadedModule {
public:
    LoadedModule() : testsupport::LoadedModule(kModulePath) {}
    IPlugIn* GetPlugIn() const { return PlugInObject(); }
};

// The module's record, found through the accessor that CopyResourceFile makes over it.
MBaseResourceAccess::ResourceFileInfo const& Record(IPlugIn& plugIn) {
    // CopyResourceFile is called for what it leaves behind: the record that LastResourceFileInfo
    // then returns is set even when the call throws logic_error because no file is set up yet, as
    // the first test shows.
    try {
        plugIn.CopyResourceFile();
    } catch (std::logic_error const&) {
        // no file object yet: the stand-in's accessor has none to give
    }
    return *LastResourceFileInfo();
}

TEST(ModuleLoadTest, EveryLoadStartsFromTheLoadTimeState) {
    int reference = 0;
    // Two loads in turn: the second finds plug-in ID 0 and the record's load-time fields again,
    // although the first load set ID 9 and a resource file before unloading.
    for (int load = 1; load <= 2; ++load) {
        {
            LoadedModule const module;
            IPlugIn* const plugIn = module.GetPlugIn();
            EXPECT_EQ(module.GetPlugIn(), plugIn);
            EXPECT_EQ(plugIn->GetPluginID(), 0u) << "load " << load;

            EXPECT_THROW(plugIn->CopyResourceFile(), std::logic_error);  // nothing set up: the host has no file
            EXPECT_EQ(tessarin::testing::LiveResourceAccessors(), 0);
            auto const& record = *LastResourceFileInfo();
            // With nothing set up, the record's fields, its six reserved bytes and its file all
            // keep the values the module loaded with.
            EXPECT_EQ(ReadRecordFields(record), (RecordFields{1, 0, -1, 0, nullptr})) << "load " << load;
            EXPECT_EQ(RecordReservedBytes(record), std::vector<int>(6, 0));
            EXPECT_EQ(RecordFile(record), nullptr);

            // Set up on purpose before unload, so that the next pass proves none of it survives.
            plugIn->SetPluginID(9);
            plugIn->SetUpResourceFile(&reference);
        }
        // Leaving the scope destroys the LoadedModule and unloads it; no handle remains, and the
        // file object that SetUpResourceFile made has been deleted with it.
        EXPECT_FALSE(ModuleIsLoaded());
        EXPECT_EQ(LiveFiles(), 0);
    }
}

TEST(ModuleLoadTest, CopiesFollowTheLatestSetUpAndUnloadDeletesTheOneFileObject) {
    int reference = 0;
    {
        LoadedModule const module;
        IPlugIn& plugIn = *module.GetPlugIn();
        plugIn.SetUpResourceFile(&reference);
        auto const& record = Record(plugIn);
        EXPECT_EQ(ReadRecordFields(record), (RecordFields{0, 0, -1, 1, &reference}));

        // Accessors made are counted rather than live ones: each copy makes one accessor and gives
        // it back before returning, so made rises by 2 while live stays 0.
        auto const accessorsMade = tessarin::testing::ResourceAccessorsMade();
        {
            TsFile const first = plugIn.CopyResourceFile();
            TsFile const second = plugIn.CopyResourceFile();
            EXPECT_EQ(tessarin::testing::ResourceAccessorsMade(), accessorsMade + 2);
            EXPECT_EQ(tessarin::testing::LiveResourceAccessors(), 0);
            EXPECT_EQ(first.Identity(), RecordFile(record)->Identity());
            EXPECT_EQ(second.Identity(), RecordFile(record)->Identity());
            // Three files: the record's own plus the two copies, all of one identity.
            EXPECT_EQ(LiveFiles(), 3);
        }

        auto const firstFile = RecordFile(record)->Identity();
        // A second set-up replaces the record's file object (one file before and after, with
        // another identity) but leaves the record's fields, the earlier reference included, as
        // they were.
        plugIn.SetUpResourceFile(nullptr);
        EXPECT_EQ(LiveFiles(), 1);
        EXPECT_NE(plugIn.CopyResourceFile().Identity(), firstFile);
        EXPECT_EQ(ReadRecordFields(record), (RecordFields{0, 0, -1, 1, &reference}));

        {
            FaultGuard const guard;
            tessarin::testing::FailFileConstruction(1);
            // The injected failure in file construction escapes the copy, yet the accessor made
            // for it is still given back and the record's file is untouched.
            EXPECT_THROW(plugIn.CopyResourceFile(), tessarin::testing::InjectedFailure);
            EXPECT_EQ(tessarin::testing::LiveResourceAccessors(), 0);
        }
        EXPECT_EQ(LiveFiles(), 1);
    }
    EXPECT_EQ(LiveFiles(), 0);
    // Unload deletes the one remaining file object and the block it lived in.
    EXPECT_EQ(tessarin::testing::LiveFileBlocks(), 0);
}

// As a host uses the module: register, make and use both implementations through the callbacks received, destroy
// them and unload. Nothing the module took from the host stays alive.
TEST(ModuleLoadTest, WholePathLeavesNothingAlive) {
    RecordingRegistry registry;
    RecordingSession session(&registry);
    // The session is made current before loading, so that RegisterAll hands its implementations to
    // this registry.
    SessionScope const scope(&session);
    RecordingOwner owner;
    int reference = 0;
    {
        LoadedModule const module;
        IPlugIn& plugIn = *module.GetPlugIn();
        plugIn.SetPluginID(61);
        plugIn.SetUpResourceFile(&reference);
        plugIn.RegisterAll(61);
        // RegisterAll leaves no reference to the registry held.
        EXPECT_EQ(registry.References(), 0);

        std::vector<std::uint32_t> registered;
        for (HostCall const& call : HostCalls()) {
            if (call.kind == HostCall::Kind::AddImplementation) {
                EXPECT_EQ(call.pluginID, 61u);
                registered.push_back(call.id);
            }
        }
        EXPECT_EQ(registered, (std::vector<std::uint32_t>{0x1E5D00, 0x1E5D01}));

        RegisteredImplementation const* const rubydata = registry.FindImplementation(0x1E5D00);
        ASSERT_NE(rubydata, nullptr);
        // Each object is made and destroyed only through the callbacks the registry received,
        // never through the module's own symbols.
        IVtUnknown* const readings = rubydata->create(&owner);
        EXPECT_EQ(readings->QueryInterface(UnknownInterfaceID), &owner);
        // Results are dropped at once; LiveStrings below shows the returned strings were freed.
        static_cast<IRubyLibData*>(readings)->GetPinyin(0x4E2D);
        static_cast<IRubyLibData*>(readings)->GetPinyinKey(0x9FA5);
        rubydata->destroy(readings);

        RegisteredImplementation const* const cltstartShut = registry.FindImplementation(0x1E5D01);
        ASSERT_NE(cltstartShut, nullptr);
        IVtUnknown* const service = cltstartShut->create(&owner);
        static_cast<IStartupShutdownService*>(service)->Startup();
        static_cast<IStartupShutdownService*>(service)->Shutdown();
        cltstartShut->destroy(service);
    }
    EXPECT_FALSE(ModuleIsLoaded());
    EXPECT_EQ(owner.addRefs, 1);  // the one query for the owner itself
    EXPECT_EQ(owner.releases, 0);
    EXPECT_EQ(tessarin::testing::LiveBlocks(), 0);
    EXPECT_EQ(tessarin::testing::LiveStrings(), 0);
    EXPECT_EQ(tessarin::testing::LiveFileBlocks(), 0);
    EXPECT_EQ(LiveFiles(), 0);
}

}  // namespace
