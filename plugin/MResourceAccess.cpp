/*
 * Binds the host's resource accessor to the module's one resource-file record and places heap
 * instances in Q7Memory blocks.
 */
#include "plugin/MResourceAccess.h"

#include "plugin/ResourceFile.h"
#include "tessarin/Q7Memory.h"

MResourceAccess::MResourceAccess() : MBaseResourceAccess(&pluginResourceFileInfo) {}

MResourceAccess::~MResourceAccess() = default;

void* MResourceAccess::operator new(std::size_t size) { return Q7Memory::RTLCompatibleNewDelegate(size); }

void MResourceAccess::operator delete(void* block) noexcept { Q7Memory::RTLCompatibleDeleteDelegate(block); }
