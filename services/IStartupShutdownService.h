// The host's start-up and shut-down service. The host calls it by position: the order of the declarations is the
// contract.
#pragma once

#include "tessarin/IVtUnknown.h"

class IStartupShutdownService : public IVtUnknown {
public:
    // 1-3: QueryInterface, AddRef, Release of IVtUnknown.
    // 4.
    virtual void Startup() = 0;
    // 5.
    virtual void Shutdown() = 0;

protected:
    ~IStartupShutdownService() = default;
};
