// Bookkeeping behind the test hooks, shared by the framework's own sources. Every count is atomic: the host
// calls plug-ins from several threads, and a count that drifts would report leaks that are not there.
#pragma once

#include <atomic>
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
    std::atomic<std::uint64_t> remaining_ = 0;
    std::atomic<std::uint64_t> total_ = 0;
};

extern FaultPoint allocationFaults;
extern FaultPoint stringFaults;
extern FaultPoint fileBlockFaults;
extern FaultPoint fileFaults;
extern FaultPoint registrationFaults;

// Appends to the log that testing::HostCalls reads.
void LogHostCall(testing::HostCall const& call);

extern std::atomic<long> liveBlocks;
extern std::atomic<long> nullReleases;
extern std::atomic<long> liveStrings;
extern std::atomic<void*> lastAllocatedBlock;
extern std::atomic<unsigned long> lastAllocationSize;
extern std::atomic<void*> lastReleasedBlock;
extern std::atomic<long> liveFiles;
extern std::atomic<long> liveFileBlocks;
extern std::atomic<long> liveResourceAccessors;
extern std::atomic<std::uint64_t> resourceAccessorsMade;
extern std::atomic<MBaseResourceAccess::ResourceFileInfo const*> lastResourceFileInfo;
extern IVtUnknown* currentSession;

}  // namespace tessarin::faults
