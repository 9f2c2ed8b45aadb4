/*
 * Strings of up to eleven code units stay in the inline buffer; longer ones go to the heap. Each
 * constructor passes the fault point, then measures, then Assign allocates and counts the string
 * live, so a construction that raises is never counted.
 */
#include "tessarin/WideString.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>

#include "Faults.h"

namespace {

// The counts that take a text up to its terminating zero: the only ones a plug-in passes.
constexpr int kWholeWideText = 0x7FFFFFFF;
constexpr int kWholeNarrowText = -1;

template <typename Char>
std::size_t MeasuredLength(Char const* text, int count, int expectedCount) {
    // A count other than the one expected for this character type raises before the text is read.
    if (count != expectedCount) throw std::invalid_argument("WideString: unexpected count " + std::to_string(count));
    std::size_t length = 0;
    while (text[length] != 0) ++length;
    return length;
}

}  // namespace

WideString::WideString(wchar_t const* text, int count) : text_(inline_), length_(0) {
    tessarin::faults::stringFaults.Pass();
    Assign(text, MeasuredLength(text, count, kWholeWideText));
}

WideString::WideString(char const* text, int count) : text_(inline_), length_(0) {
    tessarin::faults::stringFaults.Pass();
    std::size_t const length = MeasuredLength(text, count, kWholeNarrowText);
    Assign(nullptr, length);
    // Each byte is widened through unsigned char, so byte 0xE9 becomes code unit 0xE9, not a
    // negative value.
    for (std::size_t i = 0; i < length; ++i) text_[i] = static_cast<unsigned char>(text[i]);
}

WideString::WideString(WideString const& other) : text_(inline_), length_(0) {
    tessarin::faults::stringFaults.Pass();
    Assign(other.text_, other.length_);
}

WideString::~WideString() {
    // Only heap text is released; inline_ is part of the object.
    if (text_ != inline_) delete[] text_;
    --tessarin::faults::liveStrings;
}

// Makes room for length code units and the terminator, copying text when given.
void WideString::Assign(wchar_t const* text, std::size_t length) {
    if (length > UINT32_MAX) throw std::length_error("WideString: text too long");
    // Length 11 fits inline_, whose 12 units include the terminator; length 12 takes a heap block
    // of 13.
    if (length > kInlineCapacity) text_ = new wchar_t[length + 1];
    if (text != nullptr) std::copy_n(text, length, text_);
    text_[length] = 0;
    length_ = static_cast<std::uint32_t>(length);
    ++tessarin::faults::liveStrings;
}

bool operator==(WideString const& a, WideString const& b) noexcept {
    return a.Length() == b.Length() && std::wmemcmp(a.Text(), b.Text(), a.Length()) == 0;
}
