// The host's base interface. The host calls every interface by the position of its operations,
// so the order of the declarations below is the contract.
#pragma once

#include <cstdint>

using InterfaceID = std::uint32_t;

// Names IVtUnknown itself.
inline constexpr InterfaceID UnknownInterfaceID = 306;

class IVtUnknown {
public:
    // 1. Answers an interface of the object for id, carrying one reference, or null.
    virtual IVtUnknown* QueryInterface(InterfaceID id) = 0;
    // 2. Adds a reference; returns the new count as the object reports it.
    virtual std::uint32_t AddRef() = 0;
    // 3. Gives a reference back; returns the new count as the object reports it.
    virtual std::uint32_t Release() = 0;
    // No virtual destructor: objects are destroyed through their own callbacks, never through this interface.

protected:
    ~IVtUnknown() = default;
};
