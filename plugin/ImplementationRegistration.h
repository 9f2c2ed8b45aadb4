// The records that tell the host, at registration, what the module implements. They are static and link
// themselves into their lists while the module loads; nothing is ever unlinked.
#pragma once

#include <cstdint>

#include "tessarin/ImplementationCallbacks.h"

// One implementation and the callbacks through which the host creates, destroys and sizes it.
struct ImplementationRegistration {
    // Stores the values and links the record at the head of the registration list.
    ImplementationRegistration(std::uint32_t implementationID, ImplementationCreate create,
                               ImplementationDestroy destroy, ImplementationSize size, ImplementationHook hook,
                               std::uintptr_t extra1, std::uintptr_t extra2) noexcept;
    // The list holds the record's address.
    ImplementationRegistration(ImplementationRegistration const&) = delete;
    ImplementationRegistration& operator=(ImplementationRegistration const&) = delete;

    std::uint32_t const implementationID;
    ImplementationCreate const create;
    ImplementationDestroy const destroy;
    ImplementationSize const size;
    ImplementationHook const hook;  // may be null
    std::uintptr_t const extra1;
    std::uintptr_t const extra2;
    ImplementationRegistration const* const next;
};

// An (ID, pointer) entry for the host; entries with a null pointer are not handed over.
struct AuxiliaryRegistration {
    std::uint32_t id;
    void* pointer;
    AuxiliaryRegistration const* next;
};

// The record linked last; null while the list is empty.
ImplementationRegistration const* RegistrationListHead() noexcept;
// The module has no auxiliary entries: always null.
AuxiliaryRegistration const* AuxiliaryListHead() noexcept;
