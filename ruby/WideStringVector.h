// The reading table's container: WideStrings held by value in one contiguous block from Q7Memory.
// Its three fields, in this order, are capacity, count and storage.
#pragma once

#include <cstdint>

#include "tessarin/WideString.h"

// The capacity that a full container of the given capacity grows to: 8 from 3 or less, otherwise one and a half
// times, dropping any fraction, until it exceeds count. Stops at the largest 32-bit capacity.
std::uint32_t GrownCapacity(std::uint32_t capacity, std::uint32_t count) noexcept;

class WideStringVector {
public:
    WideStringVector() noexcept = default;
    WideStringVector(WideStringVector const&) = delete;
    WideStringVector& operator=(WideStringVector const&) = delete;
    // Destroys the elements first to last and releases the storage block.
    ~WideStringVector();

    // Makes the capacity at least n. On failure the container is unchanged.
    void Reserve(std::uint32_t n);
    // Adds a copy of value after the last element; value may be an element of this container.
    // On failure the container is unchanged and holds no new block.
    void Append(WideString const& value);

    std::uint32_t Capacity() const noexcept { return capacity_; }
    std::uint32_t Count() const noexcept { return count_; }
    WideString const* Storage() const noexcept { return storage_; }
    // No range test: the owner reads only elements it knows to be there.
    WideString const& operator[](std::uint32_t i) const noexcept { return storage_[i]; }

private:
    // Moves the elements into a new block for newCapacity elements and, when value is given, appends a copy of it
    // there before the old elements are destroyed.
    void Regrow(std::uint32_t newCapacity, WideString const* value);

    std::uint32_t capacity_ = 0;
    std::uint32_t count_ = 0;
    WideString* storage_ = nullptr;
};
