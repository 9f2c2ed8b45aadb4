/*
 * Defines the counters, fault points and session pointer that the framework's sources update and
 * the testing hooks read. Each testing function only loads a value or arms a point; the counting
 * happens where allocations, strings, files, accessors and registrations are made. DisarmFaults
 * arms all five points with zero, which leaves their totals running.
 */
#include "Faults.h"

#include "tessarin/testing/HostHooks.h"

namespace tessarin::faults {

constinit std::atomic<long> liveBlocks = 0;
constinit std::atomic<long> nullReleases = 0;
constinit std::atomic<long> liveStrings = 0;
constinit std::atomic<void*> lastAllocatedBlock = nullptr;
constinit std::atomic<unsigned long> lastAllocationSize = 0;
constinit std::atomic<void*> lastReleasedBlock = nullptr;
constinit std::atomic<long> liveFiles = 0;
constinit std::atomic<long> liveFileBlocks = 0;
constinit std::atomic<long> liveResourceAccessors = 0;
constinit std::atomic<std::uint64_t> resourceAccessorsMade = 0;
constinit std::atomic<MBaseResourceAccess::ResourceFileInfo const*> lastResourceFileInfo = nullptr;
// Starts null, so GetExecutionContextSession reports no session until a test sets one.
IVtUnknown* currentSession = nullptr;

// Constant-initialised, so each point starts disarmed with a zero total even for code run by other
// static initialisers.
constinit FaultPoint allocationFaults;
constinit FaultPoint stringFaults;
constinit FaultPoint fileBlockFaults;
constinit FaultPoint fileFaults;
constinit FaultPoint registrationFaults;

void FaultPoint::Pass() {
    // Counted before the check, so the total includes the operation that raises.
    ++total_;
    // Counts down only while armed, so that exactly one operation sees the armed point pass.
    std::uint64_t remaining = remaining_.load();
    // Example: armed with 3, successive passes take remaining from 3 to 2, 2 to 1, then 1 to 0 and
    // raise; later passes find 0 and change nothing. A failed exchange reloads remaining and
    // retries, and on success remaining keeps the value from before the decrement.
    while (remaining != 0 && !remaining_.compare_exchange_weak(remaining, remaining - 1)) {
    }
    if (remaining == 1) throw testing::InjectedFailure();
}

}  // namespace tessarin::faults

namespace tessarin::testing {

char const* InjectedFailure::what() const noexcept { return "injected failure"; }

long LiveBlocks() noexcept { return faults::liveBlocks; }
long NullReleases() noexcept { return faults::nullReleases; }
long LiveStrings() noexcept { return faults::liveStrings; }
std::uint64_t Allocations() noexcept { return faults::allocationFaults.Total(); }
std::uint64_t StringOperations() noexcept { return faults::stringFaults.Total(); }
void* LastAllocatedBlock() noexcept { return faults::lastAllocatedBlock; }
unsigned long LastAllocationSize() noexcept { return faults::lastAllocationSize; }
void* LastReleasedBlock() noexcept { return faults::lastReleasedBlock; }
long LiveFiles() noexcept { return faults::liveFiles; }
long LiveFileBlocks() noexcept { return faults::liveFileBlocks; }
long LiveResourceAccessors() noexcept { return faults::liveResourceAccessors; }
std::uint64_t ResourceAccessorsMade() noexcept { return faults::resourceAccessorsMade; }
MBaseResourceAccess::ResourceFileInfo const* LastResourceFileInfo() noexcept { return faults::lastResourceFileInfo; }
// Arming replaces any countdown already running.
void FailAllocation(std::uint64_t nth) noexcept { faults::allocationFaults.Arm(nth); }
void FailStringOperation(std::uint64_t nth) noexcept { faults::stringFaults.Arm(nth); }
void FailFileBlock(std::uint64_t nth) noexcept { faults::fileBlockFaults.Arm(nth); }
void FailFileConstruction(std::uint64_t nth) noexcept { faults::fileFaults.Arm(nth); }
void FailRegistration(std::uint64_t nth) noexcept { faults::registrationFaults.Arm(nth); }

void DisarmFaults() noexcept {
    faults::allocationFaults.Arm(0);
    faults::stringFaults.Arm(0);
    faults::fileBlockFaults.Arm(0);
    faults::fileFaults.Arm(0);
    faults::registrationFaults.Arm(0);
}

void SetExecutionContextSession(IVtUnknown* session) noexcept { faults::currentSession = session; }

}  // namespace tessarin::testing
