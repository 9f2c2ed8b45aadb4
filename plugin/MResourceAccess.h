// The host's resource access bound to the module's resource-file record.
#pragma once

#include <cstddef>

#include "tessarin/MBaseResourceAccess.h"

class MResourceAccess final : public MBaseResourceAccess {
public:
    // Reads the module's one record.
    MResourceAccess();
    ~MResourceAccess() override;

    // Objects made on the heap live in blocks of the host's heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
};
