// The host's access to a plug-in's resource file, read from a record that the plug-in keeps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tessarin/Export.h"
#include "tessarin/TsFile.h"

class TESSARIN_API MBaseResourceAccess {
public:
    // The plug-in's record, in the host's layout: 32 bytes. What the four small fields mean is the host's
    // business; a plug-in writes the values the host expects and never reads them.
    struct ResourceFileInfo {
        std::uint16_t status;        // offset 0
        std::uint16_t kind;          // offset 2
        std::int32_t index;          // offset 4
        std::uint16_t hasReference;  // offset 8
        std::uint8_t reserved[6];    // offsets 10 to 15
        TsFile* file;                // offset 16: the plug-in file object
        void* reference;             // offset 24: the host's resource reference
    };

    // Reads info for as long as the accessor lives. May raise.
    explicit MBaseResourceAccess(ResourceFileInfo* info);
    MBaseResourceAccess(MBaseResourceAccess const&) = delete;
    MBaseResourceAccess& operator=(MBaseResourceAccess const&) = delete;
    // Never raises.
    virtual ~MBaseResourceAccess();

    // The resource file; valid while the accessor lives. Raises std::logic_error when the record holds no file
    // object.
    virtual TsFile const& GetResourceFile();

private:
    ResourceFileInfo* const info_;
};

static_assert(sizeof(MBaseResourceAccess::ResourceFileInfo) == 32);
static_assert(offsetof(MBaseResourceAccess::ResourceFileInfo, status) == 0);
static_assert(offsetof(MBaseResourceAccess::ResourceFileInfo, kind) == 2);
static_assert(offsetof(MBaseResourceAccess::ResourceFileInfo, index) == 4);
static_assert(offsetof(MBaseResourceAccess::ResourceFileInfo, hasReference) == 8);
static_assert(offsetof(MBaseResourceAccess::ResourceFileInfo, reserved) == 10);
static_assert(offsetof(MBaseResourceAccess::ResourceFileInfo, file) == 16);
static_assert(offsetof(MBaseResourceAccess::ResourceFileInfo, reference) == 24);
