/*
 * Implements the recording session and registry and the call log they share with
 * GetExecutionContextSession. Every method logs its call before any check or fault, so a test sees
 * calls that are refused or made to raise. The registry counts references but never destroys
 * itself, and keeps registrations in arrival order.
 */
#include "tessarin/testing/RecordingRegistry.h"

#include "Faults.h"

namespace tessarin::faults {

namespace {

std::vector<testing::HostCall>& CallLog() noexcept {
    // Built on first use, so the log exists even for calls made during static initialisation.
    static std::vector<testing::HostCall> log;
    return log;
}

}  // namespace

void LogHostCall(testing::HostCall const& call) { CallLog().push_back(call); }

}  // namespace tessarin::faults

namespace tessarin::testing {

using Kind = HostCall::Kind;
using faults::LogHostCall;

std::vector<HostCall> const& HostCalls() noexcept { return faults::CallLog(); }
void ClearHostCalls() noexcept { faults::CallLog().clear(); }

IVtUnknown* RecordingRegistry::QueryInterface(InterfaceID id) {
    LogHostCall({.kind = Kind::RegistryQueryInterface, .id = id});
    // The registry answers both IDs with the same object; any other ID gets null and adds no
    // reference.
    if (id != RegistryInterfaceID && id != UnknownInterfaceID) return nullptr;
    ++references_;
    return this;
}

std::uint32_t RecordingRegistry::AddRef() {
    LogHostCall({.kind = Kind::RegistryAddRef});
    return static_cast<std::uint32_t>(++references_);
}

std::uint32_t RecordingRegistry::Release() {
    LogHostCall({.kind = Kind::RegistryRelease});
    return static_cast<std::uint32_t>(--references_);
}

RegisteredImplementation const* RecordingRegistry::FindImplementation(std::uint32_t implementationID) {
    LogHostCall({.kind = Kind::FindImplementation, .id = implementationID});
    // Searched from the back, so registering ID 7 twice makes the later entry the one returned.
    for (auto it = implementations_.rbegin(); it != implementations_.rend(); ++it) {
        if (it->first == implementationID) return &it->second;
    }
    return nullptr;
}

void RecordingRegistry::AddAuxiliaryEntry(std::uint32_t pluginID, std::uint32_t id, void* pointer) {
    LogHostCall({.kind = Kind::AddAuxiliaryEntry, .pluginID = pluginID, .id = id, .pointer = pointer});
    faults::registrationFaults.Pass();
}

void RecordingRegistry::AddImplementation(std::uint32_t pluginID, std::uint32_t implementationID,
                                          ImplementationCreate create, ImplementationDestroy destroy,
                                          ImplementationSize size, ImplementationHook hook, std::uintptr_t extra1,
                                          std::uintptr_t extra2) {
    RegisteredImplementation const implementation{create, destroy, size, hook, extra1, extra2};
    LogHostCall({.kind = Kind::AddImplementation,
                 .pluginID = pluginID,
                 .id = implementationID,
                 .implementation = implementation});
    // The fault fires after logging and before storing, so a failed registration appears in
    // HostCalls but FindImplementation never returns it.
    faults::registrationFaults.Pass();
    implementations_.emplace_back(implementationID, implementation);
}

IVtUnknown* RecordingSession::QueryInterface(InterfaceID id) {
    LogHostCall({.kind = Kind::SessionQueryInterface, .id = id});
    if (id != RegistryInterfaceID || registry_ == nullptr) return nullptr;
    // The reference is counted on the registry, which the friend declaration lets the session
    // reach.
    ++registry_->references_;
    return registry_;
}

std::uint32_t RecordingSession::AddRef() {
    LogHostCall({.kind = Kind::SessionAddRef});
    // The session keeps no count: AddRef and Release only log and report 1.
    return 1;
}

std::uint32_t RecordingSession::Release() {
    LogHostCall({.kind = Kind::SessionRelease});
    return 1;
}

}  // namespace tessarin::testing
