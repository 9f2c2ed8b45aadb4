// Test hooks of the stand-in host framework: counts of what is alive and faults on demand.
// Only tests and benchmarks include this header; the plug-in module never does.
#pragma once

#include <cstdint>
#include <new>

#include "tessarin/Export.h"
#include "tessarin/MBaseResourceAccess.h"

class IVtUnknown;

namespace tessarin::testing {

// What an injected fault raises.
class TESSARIN_API InjectedFailure : public std::bad_alloc {
public:
    char const* what() const noexcept override;
};

// Blocks from Q7Memory that have not been released.
TESSARIN_API long LiveBlocks() noexcept;
// Calls of Q7Memory::RTLCompatibleDeleteDelegate with null, which a plug-in never makes.
TESSARIN_API long NullReleases() noexcept;
// WideStrings constructed or copied and not yet destroyed.
TESSARIN_API long LiveStrings() noexcept;

// TsFile objects not yet destroyed, and blocks from kelvo::zub::ZubFile not yet released.
TESSARIN_API long LiveFiles() noexcept;
TESSARIN_API long LiveFileBlocks() noexcept;
// Resource accessors alive, made since the library was loaded, and the record the most recent one was made over.
TESSARIN_API long LiveResourceAccessors() noexcept;
TESSARIN_API std::uint64_t ResourceAccessorsMade() noexcept;
TESSARIN_API MBaseResourceAccess::ResourceFileInfo const* LastResourceFileInfo() noexcept;

// Running totals since the library was loaded.
TESSARIN_API std::uint64_t Allocations() noexcept;
TESSARIN_API std::uint64_t StringOperations() noexcept;  // constructions and copies

// The most recent allocation and release, for tests that follow one block.
TESSARIN_API void* LastAllocatedBlock() noexcept;
TESSARIN_API unsigned long LastAllocationSize() noexcept;
TESSARIN_API void* LastReleasedBlock() noexcept;

// Makes the n-th allocation (or string construction or copy) from now raise InjectedFailure; n = 1 is the next one.
// The fault fires once. 0 disarms.
TESSARIN_API void FailAllocation(std::uint64_t nth) noexcept;
TESSARIN_API void FailStringOperation(std::uint64_t nth) noexcept;
TESSARIN_API void FailFileBlock(std::uint64_t nth) noexcept;         // kelvo::zub::ZubFile::operator new
TESSARIN_API void FailFileConstruction(std::uint64_t nth) noexcept;  // TsFile's constructors
TESSARIN_API void FailRegistration(std::uint64_t nth) noexcept;      // a RecordingRegistry's Add... calls
TESSARIN_API void DisarmFaults() noexcept;

// What GetExecutionContextSession answers from now on; null (the start) means no session.
TESSARIN_API void SetExecutionContextSession(IVtUnknown* session) noexcept;

}  // namespace tessarin::testing
