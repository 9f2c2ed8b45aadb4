// Bookkeeping behind the test hooks, shared by the framework's own sources.
#pragma once

#include <cstdint>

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

FaultPoint& AllocationFaults() noexcept;
FaultPoint& StringFaults() noexcept;

extern long liveBlocks;
extern long liveStrings;
extern void* lastAllocatedBlock;
extern unsigned long lastAllocationSize;
extern void* lastReleasedBlock;

}  // namespace tessarin::faults
