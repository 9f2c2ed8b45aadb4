// A session and a registry that record, in one log, every call that reaches them, together with every call of
// GetExecutionContextSession.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tessarin/Export.h"
#include "tessarin/IImplementationRegistry.h"

namespace tessarin::testing {

struct HostCall {
    enum class Kind {
        GetSession,
        SessionQueryInterface,
        SessionAddRef,
        SessionRelease,
        RegistryQueryInterface,
        RegistryAddRef,
        RegistryRelease,
        FindImplementation,
        AddAuxiliaryEntry,
        AddImplementation,
    };

    Kind kind;
    std::uint32_t pluginID = 0;             // AddAuxiliaryEntry, AddImplementation
    std::uint32_t id = 0;                   // the interface, entry or implementation ID the call names
    void* pointer = nullptr;                // AddAuxiliaryEntry
    RegisteredImplementation implementation{};  // AddImplementation

    bool operator==(HostCall const&) const = default;
};

// The calls since the last ClearHostCalls, in the order they were made.
TESSARIN_API std::vector<HostCall> const& HostCalls() noexcept;
TESSARIN_API void ClearHostCalls() noexcept;

// Keeps what is registered and counts the references it hands out. FailRegistration makes an Add... call raise
// after it has been logged.
class TESSARIN_API RecordingRegistry final : public IImplementationRegistry {
public:
    // Answers itself, with a reference, for RegistryInterfaceID and UnknownInterfaceID.
    IVtUnknown* QueryInterface(InterfaceID id) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    // The latest registration under implementationID.
    RegisteredImplementation const* FindImplementation(std::uint32_t implementationID) override;
    void AddAuxiliaryEntry(std::uint32_t pluginID, std::uint32_t id, void* pointer) override;
    void AddImplementation(std::uint32_t pluginID, std::uint32_t implementationID, ImplementationCreate create,
                           ImplementationDestroy destroy, ImplementationSize size, ImplementationHook hook,
                           std::uintptr_t extra1, std::uintptr_t extra2) override;

    // References handed out and not yet given back.
    long References() const noexcept { return references_; }

private:
    friend class RecordingSession;

    long references_ = 0;
    std::vector<std::pair<std::uint32_t, RegisteredImplementation>> implementations_;
};

// Yields its registry, with a reference, for RegistryInterfaceID; null for every other ID, and for
// RegistryInterfaceID too when made without a registry.
class TESSARIN_API RecordingSession final : public IVtUnknown {
public:
    explicit RecordingSession(RecordingRegistry* registry) noexcept : registry_(registry) {}

    IVtUnknown* QueryInterface(InterfaceID id) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

private:
    RecordingRegistry* const registry_;
};

}  // namespace tessarin::testing
