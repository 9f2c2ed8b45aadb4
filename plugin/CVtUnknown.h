// Base of the module's implementations: serves interface I on behalf of an owning host object and hands
// QueryInterface, AddRef and Release to that owner. The owner pointer may be null, is fixed for the object's
// life and is never released or freed here.
#pragma once

#include "tessarin/IVtUnknown.h"

template <typename I>
class CVtUnknown : public I {
public:
    explicit CVtUnknown(IVtUnknown* owner) noexcept : owner_(owner) {}

    // IVtUnknown itself is the owner, with one reference added; every other id is the owner's to answer.
    IVtUnknown* QueryInterface(InterfaceID id) override {
        if (owner_ == nullptr) return nullptr;
        if (id == UnknownInterfaceID) {
            owner_->AddRef();
            return owner_;
        }
        return owner_->QueryInterface(id);
    }

    std::uint32_t AddRef() override { return owner_ == nullptr ? 0 : owner_->AddRef(); }
    std::uint32_t Release() override { return owner_ == nullptr ? 0 : owner_->Release(); }

protected:
    ~CVtUnknown() = default;

private:
    IVtUnknown* const owner_;
};
