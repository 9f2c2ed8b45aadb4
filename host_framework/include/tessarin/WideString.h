// The host framework's string: UTF-32 text, one code unit per character.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tessarin/Export.h"

class TESSARIN_API WideString {
public:
    // Takes wide text up to its terminating zero, given with the count 0x7FFFFFFF. The stand-in accepts no other
    // count and raises std::invalid_argument for one, so that a plug-in that passes a wrong count fails its tests.
    // May raise.
    WideString(wchar_t const* text, int count);
    // The same from narrow text, given with the count -1; every byte becomes one code unit. May raise.
    WideString(char const* text, int count);
    // An independent copy, also into raw storage that a container allocated. May raise.
    WideString(WideString const& other);
    WideString& operator=(WideString const&) = delete;
    // Destroys the string in place; never raises.
    ~WideString();

    std::size_t Length() const noexcept { return length_; }
    // Zero-terminated.
    wchar_t const* Text() const noexcept { return text_; }

private:
    static constexpr std::size_t kInlineCapacity = 11;

    void Assign(wchar_t const* text, std::size_t length);

    wchar_t* text_;
    std::uint32_t length_;
    wchar_t inline_[kInlineCapacity + 1];
};

TESSARIN_API bool operator==(WideString const& a, WideString const& b) noexcept;
