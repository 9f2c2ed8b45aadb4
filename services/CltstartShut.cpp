/*
 * Gives the start-up and shut-down service empty operations, together with creation callbacks that
 * place each object in a Q7Memory block through the class's own operators; an object made by
 * CreateCltstartShut is given back by DestroyCltstartShut.
 */
#include "services/CltstartShut.h"

#include "tessarin/Q7Memory.h"

void CltstartShut::Startup() {}

void CltstartShut::Shutdown() {}

CltstartShut::~CltstartShut() = default;

void* CltstartShut::operator new(std::size_t size) { return Q7Memory::RTLCompatibleNewDelegate(size); }

void CltstartShut::operator delete(void* block) noexcept { Q7Memory::RTLCompatibleDeleteDelegate(block); }

IVtUnknown* CreateCltstartShut(IVtUnknown* owner) { return new CltstartShut(owner); }

// The deleting destructor gives the block back to the host's heap.
void DestroyCltstartShut(IVtUnknown* service) { delete static_cast<CltstartShut*>(service); }

std::uint32_t CltstartShutSize() { return sizeof(CltstartShut); }
