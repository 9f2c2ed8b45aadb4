// The host's file object. Made on the heap, it takes its block from kelvo::zub::ZubFile.
#pragma once

#include <cstdint>

#include "tessarin/Export.h"
#include "tessarin/ZubFile.h"

class TESSARIN_API TsFile : public kelvo::zub::ZubFile {
public:
    // An empty file object, naming a file of its own. May raise.
    TsFile();
    // Names the same file as other. May raise.
    TsFile(TsFile const& other);
    TsFile& operator=(TsFile const&) = delete;
    // Never raises.
    virtual ~TsFile();

    // Which file the object names: new for each empty file object, kept by copies.
    std::uint64_t Identity() const noexcept { return identity_; }

private:
    std::uint64_t identity_;
};
