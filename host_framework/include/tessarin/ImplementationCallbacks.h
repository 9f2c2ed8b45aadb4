// The callbacks through which the host creates, destroys and sizes a plug-in's implementations.
#pragma once

#include <cstdint>

#include "tessarin/IVtUnknown.h"

// Takes the owning object; returns a new implementation serving it. May raise.
using ImplementationCreate = IVtUnknown* (*)(IVtUnknown* owner);
// Destroys an implementation made by the matching create callback; null is ignored. Never raises.
using ImplementationDestroy = void (*)(IVtUnknown* implementation);
// The size in bytes of the object that the create callback allocates.
using ImplementationSize = std::uint32_t (*)();
// A further callback that the registry keeps with the others; may be null.
using ImplementationHook = void (*)();

// What a registry keeps for one implementation.
struct RegisteredImplementation {
    ImplementationCreate create = nullptr;
    ImplementationDestroy destroy = nullptr;
    ImplementationSize size = nullptr;
    ImplementationHook hook = nullptr;
    std::uintptr_t extra1 = 0;
    std::uintptr_t extra2 = 0;

    bool operator==(RegisteredImplementation const&) const = default;
};
