/*
 * Keeps the module's registration records in a singly linked list that is built while the module
 * loads: each record's constructor pushes itself at the head, so the list runs from the record
 * constructed last to the one constructed first, and the auxiliary list stays empty.
 */
#include "plugin/ImplementationRegistration.h"

namespace {

// Constant-initialised, so it is null before any record's constructor runs, whatever the order of the files.
constinit ImplementationRegistration const* registrationListHead = nullptr;

}  // namespace

ImplementationRegistration::ImplementationRegistration(std::uint32_t implementationID_,
                                                       ImplementationCreate create_,
                                                       ImplementationDestroy destroy_, ImplementationSize size_,
                                                       ImplementationHook hook_, std::uintptr_t extra1_,
                                                       std::uintptr_t extra2_) noexcept
    : implementationID(implementationID_),
      create(create_),
      destroy(destroy_),
      size(size_),
      hook(hook_),
      extra1(extra1_),
      extra2(extra2_),
      next(registrationListHead) {
    // When CltstartShut's record is constructed before Rubydata's, the head is Rubydata and its
    // next is CltstartShut.
    registrationListHead = this;
}

ImplementationRegistration const* RegistrationListHead() noexcept { return registrationListHead; }

AuxiliaryRegistration const* AuxiliaryListHead() noexcept { return nullptr; }
