// The registration list, and what PlugIn::RegisterAll hands to the host's registry, call by call.
#include "plugin/Registration.h"

#include <gtest/gtest.h>

#include <vector>

#include "plugin/PlugIn.h"
#include "ruby/Rubydata.h"
#include "services/CltstartShut.h"
#include "support/TestSupport.h"

namespace {

using tessarin::testing::HostCall;
using tessarin::testing::HostCalls;
using tessarin::testing::RecordingRegistry;
using tessarin::testing::RecordingSession;
using testsupport::FaultGuard;
using testsupport::SessionScope;
using Kind = HostCall::Kind;

// Expected callbacks of the Rubydata entry: create, destroy, size, RubydataNoOp as the fourth, and
// two zero extras. Both the list check and AddRubydata compare against it, so a change to the
// registered callbacks must be made here too.
constexpr RegisteredImplementation kRubydataCallbacks{CreateRubydata, DestroyRubydata, RubydataSize, RubydataNoOp, 0,
                                                      0};
// CltstartShut registers no fourth callback, so that slot is null where Rubydata has RubydataNoOp.
constexpr RegisteredImplementation kCltstartShutCallbacks{CreateCltstartShut, DestroyCltstartShut, CltstartShutSize,
                                                          nullptr, 0, 0};

// These builders make the HostCall records that HostCalls() is compared against. Any field left
// out of an initializer keeps its default, so only the kind and the named fields tell two calls
// apart.
HostCall GetSession() { return {.kind = Kind::GetSession}; }
// Every expected sequence asks the session for the registry under this one ID.
HostCall AskForRegistry() { return {.kind = Kind::SessionQueryInterface, .id = 260}; }
HostCall ReleaseRegistry() { return {.kind = Kind::RegistryRelease}; }
HostCall AddRubydata(std::uint32_t pluginID) {
    // Rubydata goes in under 0x1E5D00, the ID at the head of the registration list.
    return {.kind = Kind::AddImplementation, .pluginID = pluginID, .id = 0x1E5D00, .implementation = kRubydataCallbacks};
}
HostCall AddCltstartShut(std::uint32_t pluginID) {
    return {.kind = Kind::AddImplementation,
            .pluginID = pluginID,
            .id = 0x1E5D01,
            .implementation = kCltstartShutCallbacks};
}
// An auxiliary hand-over carries the plug-in ID, the entry's ID and the entry's pointer.
HostCall AddAuxiliary(std::uint32_t pluginID, std::uint32_t id, void* pointer) {
    return {.kind = Kind::AddAuxiliaryEntry, .pluginID = pluginID, .id = id, .pointer = pointer};
}

// One RegisterAll with a registry: the auxiliary walk takes the registry and gives it back with nothing handed
// over, then the implementations go, Rubydata first.
std::vector<HostCall> RegistrationWithRegistry(std::uint32_t pluginID) {
    // The registry is taken twice. The first time is for the auxiliary walk, which releases it at
    // once because the auxiliary list is empty. The second time, both implementations are added in
    // list order before a single release.
    return {GetSession(), AskForRegistry(), ReleaseRegistry(),
            GetSession(), AskForRegistry(), AddRubydata(pluginID), AddCltstartShut(pluginID), ReleaseRegistry()};
}

// The left side is taken by value and extended, so cases can chain expected sequences, as in
// RegistrationWithRegistry(7) + RegistrationWithRegistry(8).
std::vector<HostCall> operator+(std::vector<HostCall> a, std::vector<HostCall> const& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(RegistrationTest, ListHoldsRubydataThenCltstartShut) {
    ImplementationRegistration const* const first = RegistrationListHead();
    ASSERT_NE(first, nullptr);
    // The list must end after exactly two entries.
    ImplementationRegistration const* const second = first->next;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->next, nullptr);

    EXPECT_EQ(first->implementationID, 0x1E5D00u);
    // The six callback fields are packed back into a RegisteredImplementation, so one comparison
    // covers all of them.
    EXPECT_EQ((RegisteredImplementation{first->create, first->destroy, first->size, first->hook, first->extra1,
                                        first->extra2}),
              kRubydataCallbacks);
    EXPECT_EQ(second->implementationID, 0x1E5D01u);
    EXPECT_EQ((RegisteredImplementation{second->create, second->destroy, second->size, second->hook, second->extra1,
                                        second->extra2}),
              kCltstartShutCallbacks);

    // An empty auxiliary list is why each RegisterAll's first pass over the registry hands nothing
    // over.
    EXPECT_EQ(AuxiliaryListHead(), nullptr);
}

enum class Host { NoSession, SessionWithoutRegistry, SessionWithRegistry };

struct RegisterAllCase {
    char const* name;
    Host host;
    // The stored ID differs from the argument in several cases. This shows that RegisterAll
    // registers under its argument and leaves the stored ID as it was.
    std::uint32_t storedID;
    std::vector<std::uint32_t> registerAllArguments;  // one RegisterAll call each
    std::vector<HostCall> expected;
};

TEST(RegistrationTest, RegisterAllMakesExactlyTheseCalls) {
    std::vector<RegisterAllCase> const cases = {
        {"its argument, not the stored ID", Host::SessionWithRegistry, 5, {7}, RegistrationWithRegistry(7)},
        {"0 passed as 0", Host::SessionWithRegistry, 5, {0}, RegistrationWithRegistry(0)},
        {"all 32 bits", Host::SessionWithRegistry, 0, {0xFFFFFFFF}, RegistrationWithRegistry(0xFFFFFFFF)},
        {"twice", Host::SessionWithRegistry, 0, {7, 8}, RegistrationWithRegistry(7) + RegistrationWithRegistry(8)},
        {"no session", Host::NoSession, 0, {7}, {GetSession(), GetSession()}},
        {"no registry", Host::SessionWithoutRegistry, 0, {7},
         {GetSession(), AskForRegistry(), GetSession(), AskForRegistry()}},
    };
    for (RegisterAllCase const& c : cases) {
        RecordingRegistry registry;
        // Only the full host gives the session a registry; otherwise the registry query yields
        // null. With NoSession the scope installs no session at all.
        RecordingSession session(c.host == Host::SessionWithRegistry ? &registry : nullptr);
        SessionScope const scope(c.host == Host::NoSession ? nullptr : &session);
        PlugIn plugIn;
        plugIn.SetPluginID(c.storedID);

        // One RegisterAll with no session makes two GetSession calls, one for the auxiliary walk
        // and one for the implementations, and asks for nothing else. With no registry, each pass
        // stops after its query.
        for (std::uint32_t pluginID : c.registerAllArguments) plugIn.RegisterAll(pluginID);

        EXPECT_EQ(HostCalls(), c.expected) << c.name;
        // A count of 0 shows that every registry obtained was given back.
        EXPECT_EQ(registry.References(), 0) << c.name;
        EXPECT_EQ(plugIn.GetPluginID(), c.storedID) << c.name;
    }
}

// A failing hand-over stops the walk, gives the registry back once and reaches the caller.
TEST(RegistrationTest, FailingHandOverReleasesTheRegistryAndPassesTheFailureOn) {
    // failingCall picks which hand-over throws. 1 fails AddRubydata and 2 fails AddCltstartShut.
    // The failing call still appears in the record, followed by one release.
    struct Case {
        std::uint64_t failingCall;
        std::vector<HostCall> expected;
    };
    std::vector<HostCall> const auxiliaryWalk = {GetSession(), AskForRegistry(), ReleaseRegistry()};
    for (Case const& c : {
             Case{1, auxiliaryWalk + std::vector{GetSession(), AskForRegistry(), AddRubydata(7), ReleaseRegistry()}},
             Case{2, auxiliaryWalk + std::vector{GetSession(), AskForRegistry(), AddRubydata(7), AddCltstartShut(7),
                                                 ReleaseRegistry()}},
         }) {
        RecordingRegistry registry;
        RecordingSession session(&registry);
        SessionScope const scope(&session);
        FaultGuard const guard;
        tessarin::testing::FailRegistration(c.failingCall);

        // The injected failure must come out of RegisterAll unchanged.
        EXPECT_THROW(PlugIn().RegisterAll(7), tessarin::testing::InjectedFailure);

        EXPECT_EQ(HostCalls(), c.expected) << "failing call " << c.failingCall;
        EXPECT_EQ(registry.References(), 0) << "failing call " << c.failingCall;
    }
}

TEST(RegistrationTest, AuxiliaryWalkHandsOverEntriesWithAPointerAndStopsAtAFailure) {
    int first = 0;
    int third = 0;
    // Entries are built last-first so each can point at the next one. The middle entry has a null
    // pointer, so the walk skips it and only IDs 1 and 3 are handed over.
    AuxiliaryRegistration const thirdEntry{3, &third, nullptr};
    AuxiliaryRegistration const secondEntry{2, nullptr, &thirdEntry};
    AuxiliaryRegistration const firstEntry{1, &first, &secondEntry};
    RecordingRegistry registry;
    RecordingSession session(&registry);
    {
        SessionScope const scope(&session);
        RegisterAuxiliaryEntries(9, &firstEntry);
        EXPECT_EQ(HostCalls(), (std::vector{GetSession(), AskForRegistry(), AddAuxiliary(9, 1, &first),
                                            AddAuxiliary(9, 3, &third), ReleaseRegistry()}));
    }
    {
        SessionScope const scope(&session);
        FaultGuard const guard;
        // Failing the first hand-over stops the walk at entry 1: entry 3 is never offered, and the
        // registry is still released once.
        tessarin::testing::FailRegistration(1);
        EXPECT_THROW(RegisterAuxiliaryEntries(9, &firstEntry), tessarin::testing::InjectedFailure);
        EXPECT_EQ(HostCalls(),
                  (std::vector{GetSession(), AskForRegistry(), AddAuxiliary(9, 1, &first), ReleaseRegistry()}));
    }
    // Checked after both scopes, so the successful walk and the failed walk together leave no
    // reference held.
    EXPECT_EQ(registry.References(), 0);
}

}  // namespace
