// The module's resource-file record, which the host reads through MBaseResourceAccess: the plug-in file object
// that the record owns and the host's resource reference.
#pragma once

#include "tessarin/MBaseResourceAccess.h"

using ResourceFileInfo = MBaseResourceAccess::ResourceFileInfo;

// The record as the module is loaded: no file object, no reference.
inline constexpr ResourceFileInfo InitialResourceFileInfo = {
    .status = 1, .kind = 0, .index = -1, .hasReference = 0, .reserved = {}, .file = nullptr, .reference = nullptr};

// The module's one record, holding its initial values before any code runs.
extern constinit ResourceFileInfo pluginResourceFileInfo;

// Puts a new, empty file object into the record and deletes the one it held; then records a non-null reference.
// When making the file object raises, the record is unchanged and no block is left behind.
void SetUpResourceFile(ResourceFileInfo& record, void* reference);
// Records a non-null reference and the values that go with it; leaves the file object and bytes 10 to 15 alone.
void UpdateResourceFileInfo(ResourceFileInfo& record, void* reference) noexcept;
// Deletes the record's file object, if any, and clears the field.
void DeleteResourceFile(ResourceFileInfo& record) noexcept;
