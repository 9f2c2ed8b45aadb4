/*
 * Gives each default-made file a fresh identity, lets copies share it, and counts live file
 * objects.
 */
#include "tessarin/TsFile.h"

#include "Faults.h"

namespace {

std::uint64_t lastIdentity = 0;

}  // namespace

TsFile::TsFile() {
    // A raised fault leaves the count untouched.
    tessarin::faults::fileFaults.Pass();
    identity_ = ++lastIdentity;
    ++tessarin::faults::liveFiles;
}

TsFile::TsFile(TsFile const& other) : kelvo::zub::ZubFile() {
    tessarin::faults::fileFaults.Pass();
    identity_ = other.identity_;
    ++tessarin::faults::liveFiles;
}

TsFile::~TsFile() { --tessarin::faults::liveFiles; }
