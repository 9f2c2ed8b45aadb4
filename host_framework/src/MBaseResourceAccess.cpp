/*
 * Counts accessors as they are made and destroyed, remembers the latest record, and reads the file
 * from the record on each call.
 */
#include "tessarin/MBaseResourceAccess.h"

#include <stdexcept>

#include "Faults.h"

MBaseResourceAccess::MBaseResourceAccess(ResourceFileInfo* info) : info_(info) {
    ++tessarin::faults::liveResourceAccessors;
    ++tessarin::faults::resourceAccessorsMade;
    tessarin::faults::lastResourceFileInfo = info;
}

MBaseResourceAccess::~MBaseResourceAccess() { --tessarin::faults::liveResourceAccessors; }

TsFile const& MBaseResourceAccess::GetResourceFile() {
    // Checked on every call, because the record is read in place.
    if (info_->file == nullptr) throw std::logic_error("MBaseResourceAccess: the plug-in has no resource file");
    return *info_->file;
}
