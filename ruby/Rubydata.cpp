/*
 * Builds the reading table once, at construction, by running each reading block to append its
 * rows. Each lookup then computes an index into that table. The registration callbacks construct
 * and destroy the object in a Q7Memory block by hand.
 */
#include "ruby/Rubydata.h"

#include <new>

#include "ruby/table/ReadingBlocks.h"
#include "tessarin/Q7Memory.h"

Rubydata::Rubydata(IVtUnknown* owner) : Rubydata(owner, kReadingBlocks) {}

Rubydata::Rubydata(IVtUnknown* owner, std::span<ReadingBlock const> blocks) : CVtUnknown(owner) {
    try {
        CreateTable();
        // Blocks run in span order, so they must come in code-point order with no gap before the
        // last row; otherwise the index arithmetic reads another code point's row.
        for (ReadingBlock const block : blocks) block(*this);
    } catch (...) {
        // The destructor does not run for an object whose constructor raised, so the partly built
        // table is freed here before the exception passes on.
        DestroyTable();
        throw;
    }
}

Rubydata::~Rubydata() { DestroyTable(); }

void Rubydata::CreateTable() {
    // A second call keeps the existing table and its entries.
    if (table_ != nullptr) return;
    table_ = new (Q7Memory::RTLCompatibleNewDelegate(sizeof(WideStringVector))) WideStringVector();
    table_->Reserve(TableCapacity);
}

void Rubydata::DestroyTable() noexcept {
    if (table_ == nullptr) return;
    table_->~WideStringVector();
    Q7Memory::RTLCompatibleDeleteDelegate(table_);
    table_ = nullptr;
}

// Out of line: callers pass only code points whose row stands.
[[gnu::noinline, gnu::cold]] static WideString EmptyText() { return WideString(L"", 0x7FFFFFFF); }

inline WideString Rubydata::Entry(std::uint32_t codePoint, Field field) const {
    // In 64 bits no code point wraps: one below U+4E00 gives an offset near 2^32, and every code point outside
    // U+4E00..U+9FA5, or whose row is not in the table, gives an index at or past the table's count.
    std::uint64_t const index = std::uint64_t{codePoint - FirstCodePoint} * FieldsPerCodePoint +
                                static_cast<std::uint32_t>(field);
    // For U+4E2D and Field::Zhuyin the index is 45 * 6 + 3 = 273, which is read only when the
    // table holds more than 273 entries.
    if (index < table_->Count()) [[likely]] return (*table_)[static_cast<std::uint32_t>(index)];
    return EmptyText();
}

WideString Rubydata::GetPinyinKey(std::uint32_t const& codePoint) { return Entry(codePoint, Field::PinyinKey); }
WideString Rubydata::GetPinyin(std::uint32_t const& codePoint) { return Entry(codePoint, Field::PinyinLower); }
WideString Rubydata::GetPinyinCapitalized(std::uint32_t const& codePoint) {
    return Entry(codePoint, Field::PinyinCapitalized);
}
WideString Rubydata::GetPinyinUppercase(std::uint32_t const& codePoint) {
    return Entry(codePoint, Field::PinyinUpper);
}
WideString Rubydata::GetZhuyin(std::uint32_t const& codePoint) { return Entry(codePoint, Field::Zhuyin); }
WideString Rubydata::GetStrokeCount(std::uint32_t const& codePoint) { return Entry(codePoint, Field::StrokeCount); }

IVtUnknown* CreateRubydata(IVtUnknown* owner) {
    void* const block = Q7Memory::RTLCompatibleNewDelegate(sizeof(Rubydata));
    try {
        // Placement new does not free the block when the constructor raises, so it is given back
        // to Q7Memory here.
        return new (block) Rubydata(owner);
    } catch (...) {
        Q7Memory::RTLCompatibleDeleteDelegate(block);
        throw;
    }
}

void DestroyRubydata(IVtUnknown* rubydata) {
    if (rubydata == nullptr) return;
    auto* const object = static_cast<Rubydata*>(rubydata);
    // Destroyed in place and freed separately, matching how CreateRubydata made it.
    object->~Rubydata();
    Q7Memory::RTLCompatibleDeleteDelegate(object);
}

std::uint32_t RubydataSize() { return sizeof(Rubydata); }

void RubydataNoOp() {}
