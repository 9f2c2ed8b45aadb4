// Bookkeeping behind the test hooks, shared by the framework's own sources.
#pragma once

#include <cstdint>

#include "tessarin/MBaseResourceAccess.h"
#include "tessarin/testing/RecordingRegistry.h"

class IVtUnknown;

namespace tessarin::faults {

// A countdown that raises InjectedFailure when it reaches its armed point.
class FaultPoint {
public:
    void Arm(std::uint64_t nth) noexcept { remaining_ = nth; }
    // Counts one operation; raises when it is the armed one.
    void Pass();
    std::uint64_t Total() const noexcept { return total_; }

private:
    std::uint64_t remaining_ = 0;
    std::uint64_t total_ = 0;
};

extern FaultPoint allocationFaults;
extern FaultPoint stringFaults;
extern FaultPoint fileBlockFaults;
extern FaultPoint fileFaults;
extern FaultPoint registrationFaults;

// Appends to the log that testing::HostCalls reads.
void LogHostCall(testing::HostCall const& call);

extern long liveBlocks;
extern long liveStrings;
extern void* lastAllocatedBlock;
extern unsigned long lastAllocationSize;
extern void* lastReleasedBlock;
extern long liveFiles;
extern long liveFileBlocks;
extern long liveResourceAccessors;
extern std::uint64_t resourceAccessorsMade;
extern MBaseResourceAccess::ResourceFileInfo const* lastResourceFileInfo;
extern IVtUnknown* currentSession;

}  // namespace tessarin::faults
