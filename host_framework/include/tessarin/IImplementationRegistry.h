// The host's registry of plug-in implementations, which a session yields for RegistryInterfaceID.
// The host calls it by position: the order of the declarations is the contract.
#pragma once

#include <cstdint>

#include "tessarin/IVtUnknown.h"
#include "tessarin/ImplementationCallbacks.h"

inline constexpr InterfaceID RegistryInterfaceID = 260;

class IImplementationRegistry : public IVtUnknown {
public:
    // 1-3: QueryInterface, AddRef, Release of IVtUnknown.
    // 4. What is registered under implementationID, or null. The host's own look-up.
    virtual RegisteredImplementation const* FindImplementation(std::uint32_t implementationID) = 0;
    // 5. Records an (ID, pointer) entry of a plug-in. May raise.
    virtual void AddAuxiliaryEntry(std::uint32_t pluginID, std::uint32_t id, void* pointer) = 0;
    // 6. Records an implementation of a plug-in with its callbacks and two further words. May raise.
    virtual void AddImplementation(std::uint32_t pluginID, std::uint32_t implementationID,
                                   ImplementationCreate create, ImplementationDestroy destroy,
                                   ImplementationSize size, ImplementationHook hook, std::uintptr_t extra1,
                                   std::uintptr_t extra2) = 0;

protected:
    ~IImplementationRegistry() = default;
};
