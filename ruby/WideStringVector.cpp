/*
 * Keeps WideStrings by value in one Q7Memory block. Growth goes through Regrow, which fills a
 * whole new block under BlockUnderConstruction and only then destroys and frees the old one, so a
 * failed allocation or copy leaves the container as it was.
 */
#include "ruby/WideStringVector.h"

#include <cstdint>
#include <new>

#include "tessarin/Q7Memory.h"

namespace {

WideString* AllocateElements(std::uint32_t capacity) {
    // The byte count is computed in 64 bits so that a large capacity cannot wrap it.
    std::uint64_t const bytes = std::uint64_t{capacity} * sizeof(WideString);
    return static_cast<WideString*>(Q7Memory::RTLCompatibleNewDelegate(bytes));
}

void DestroyElements(WideString* elements, std::uint32_t count) noexcept {
    for (std::uint32_t i = 0; i < count; ++i) elements[i].~WideString();
}

// Releases a new block and the copies made in it when filling it fails.
class BlockUnderConstruction {
public:
    explicit BlockUnderConstruction(std::uint32_t capacity) : elements_(AllocateElements(capacity)) {}
    ~BlockUnderConstruction() {
        if (elements_ == nullptr) return;
        // Only the first built_ slots hold objects; the slots after them are raw memory.
        DestroyElements(elements_, built_);
        Q7Memory::RTLCompatibleDeleteDelegate(elements_);
    }
    void CopyIn(WideString const& value) {
        new (elements_ + built_) WideString(value);
        ++built_;
    }
    WideString* Release() noexcept {
        WideString* const elements = elements_;
        elements_ = nullptr;
        return elements;
    }

private:
    WideString* elements_;
    std::uint32_t built_ = 0;
};

}  // namespace

std::uint32_t GrownCapacity(std::uint32_t capacity, std::uint32_t count) noexcept {
    // Computed in 64 bits and capped, so a huge capacity cannot wrap to a smaller one.
    std::uint64_t grown = capacity <= 3 ? 8 : capacity;
    while (grown < std::uint64_t{count} + 1) grown = grown * 3 / 2;
    return grown > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(grown);
}

WideStringVector::~WideStringVector() {
    if (storage_ == nullptr) return;
    DestroyElements(storage_, count_);
    Q7Memory::RTLCompatibleDeleteDelegate(storage_);
}

void WideStringVector::Reserve(std::uint32_t n) {
    if (capacity_ >= n) return;
    Regrow(n, nullptr);
}

void WideStringVector::Append(WideString const& value) {
    if (count_ < capacity_) {
        new (storage_ + count_) WideString(value);
        ++count_;
        return;
    }
    // At the largest count no further element fits, even after growth capped at UINT32_MAX.
    if (count_ == UINT32_MAX) throw std::bad_array_new_length();
    Regrow(GrownCapacity(capacity_, count_), &value);
}

void WideStringVector::Regrow(std::uint32_t newCapacity, WideString const* value) {
    BlockUnderConstruction block(newCapacity);
    for (std::uint32_t i = 0; i < count_; ++i) block.CopyIn(storage_[i]);
    // After the old elements are copied and before they are destroyed, so value may be one of them.
    if (value != nullptr) block.CopyIn(*value);

    if (storage_ != nullptr) {
        DestroyElements(storage_, count_);
        Q7Memory::RTLCompatibleDeleteDelegate(storage_);
    }
    storage_ = block.Release();
    // The container's fields change only after every copy has succeeded.
    capacity_ = newCapacity;
    // Reserve passes no value, so the count stays the same.
    if (value != nullptr) ++count_;
}
