// The module's start-up and shut-down service: registered so that the host can make one for an owner; both
// operations do nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugin/CVtUnknown.h"
#include "services/IStartupShutdownService.h"

class CltstartShut final : public CVtUnknown<IStartupShutdownService> {
public:
    using CVtUnknown::CVtUnknown;

    void Startup() override;
    void Shutdown() override;

    // Declared here, after Shutdown, so that the destructor pair ends the table of operations.
    virtual ~CltstartShut();

    // Objects live in blocks of the host's heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
};

// The callbacks of the CltstartShut registration.
IVtUnknown* CreateCltstartShut(IVtUnknown* owner);
void DestroyCltstartShut(IVtUnknown* service);
std::uint32_t CltstartShutSize();
