// The host's ruby data interface. The host calls it by position: the order of the declarations is the contract.
#pragma once

#include <cstdint>

#include "tessarin/IVtUnknown.h"
#include "tessarin/WideString.h"

class IRubyLibData : public IVtUnknown {
public:
    // 1-3: QueryInterface, AddRef, Release of IVtUnknown.
    // 4-9: the lookups. Each returns a new copy of one text of the code point's reading row; the caller owns it.
    // A string copy may raise; the table is unchanged then.
    virtual WideString GetPinyinKey(std::uint32_t const& codePoint) = 0;          // "ZHONG1,04;"
    virtual WideString GetPinyin(std::uint32_t const& codePoint) = 0;             // "zhōng"
    virtual WideString GetPinyinCapitalized(std::uint32_t const& codePoint) = 0;  // "Zhōng"
    virtual WideString GetPinyinUppercase(std::uint32_t const& codePoint) = 0;    // "ZHŌNG"
    virtual WideString GetZhuyin(std::uint32_t const& codePoint) = 0;             // "ㄓㄨㄥ"
    virtual WideString GetStrokeCount(std::uint32_t const& codePoint) = 0;        // "4"

protected:
    ~IRubyLibData() = default;
};
