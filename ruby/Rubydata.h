// The ruby data service: builds the whole reading table when constructed, then answers lookups from it.
#pragma once

#include <cstdint>
#include <span>

#include "plugin/CVtUnknown.h"
#include "ruby/IRubyLibData.h"
#include "ruby/TableLayout.h"
#include "ruby/WideStringVector.h"
#include "tessarin/ImplementationCallbacks.h"

class Rubydata;

// Appends the rows of a run of consecutive code points to the table under construction.
using ReadingBlock = void (*)(Rubydata&);

class Rubydata final : public CVtUnknown<IRubyLibData> {
public:
    // Builds the table from every reading block of the module, in code-point order.
    explicit Rubydata(IVtUnknown* owner);
    // Builds the table from the given blocks instead; tests use it to supply rows of their own.
    Rubydata(IVtUnknown* owner, std::span<ReadingBlock const> blocks);
    Rubydata(Rubydata const&) = delete;
    Rubydata& operator=(Rubydata const&) = delete;
    ~Rubydata();

    // Code points outside U+4E00..U+9FA5, or whose row is not in the table, give an empty string.
    WideString GetPinyinKey(std::uint32_t const& codePoint) override;
    WideString GetPinyin(std::uint32_t const& codePoint) override;
    WideString GetPinyinCapitalized(std::uint32_t const& codePoint) override;
    WideString GetPinyinUppercase(std::uint32_t const& codePoint) override;
    WideString GetZhuyin(std::uint32_t const& codePoint) override;
    WideString GetStrokeCount(std::uint32_t const& codePoint) override;

    // Creates the container and reserves the whole table, once.
    void CreateTable();
    // The table under construction; the reading blocks append to it.
    WideStringVector& Table() noexcept { return *table_; }
    WideStringVector const& Table() const noexcept { return *table_; }

private:
    WideString Entry(std::uint32_t codePoint, Field field) const;
    void DestroyTable() noexcept;

    WideStringVector* table_ = nullptr;
};

// The callbacks of the Rubydata registration.
IVtUnknown* CreateRubydata(IVtUnknown* owner);
void DestroyRubydata(IVtUnknown* rubydata);
std::uint32_t RubydataSize();
void RubydataNoOp();
