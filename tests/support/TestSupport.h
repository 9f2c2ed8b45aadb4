// Helpers shared by the tests.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tessarin/IVtUnknown.h"
#include "tessarin/MBaseResourceAccess.h"
#include "tessarin/WideString.h"
#include "tessarin/testing/HostHooks.h"
#include "tessarin/testing/RecordingRegistry.h"

namespace tessarin::testing {

// Lets GoogleTest show the calls of a failed comparison.
void PrintTo(HostCall const& call, std::ostream* out);

}  // namespace tessarin::testing

namespace testsupport {

// UTF-8 of a WideString, so that expectations can be written as plain string literals.
std::string Utf8(WideString const& text);
std::string Utf8(std::u32string const& text);

// The live blocks and strings of the stand-in host when it was made, to compare with at the end of a test; and
// the releases of null, which the module never makes.
struct LiveCounts {
    long blocks = tessarin::testing::LiveBlocks();
    long strings = tessarin::testing::LiveStrings();
    long nullReleases = tessarin::testing::NullReleases();
    bool Unchanged() const {
        return blocks == tessarin::testing::LiveBlocks() && strings == tessarin::testing::LiveStrings() &&
               nullReleases == tessarin::testing::NullReleases();
    }
};

// Disarms every injected fault when the test's scope ends, however it ends.
struct FaultGuard {
    ~FaultGuard() { tessarin::testing::DisarmFaults(); }
};

// The file objects and their blocks alive when it was made, to compare with later.
struct LiveFileCounts {
    long files = tessarin::testing::LiveFiles();
    long blocks = tessarin::testing::LiveFileBlocks();
    bool Grown(long by) const {
        return tessarin::testing::LiveFiles() == files + by && tessarin::testing::LiveFileBlocks() == blocks + by;
    }
};

// Makes session the current one, with an empty call log, until the scope ends.
struct SessionScope {
    explicit SessionScope(IVtUnknown* session) {
        tessarin::testing::SetExecutionContextSession(session);
        tessarin::testing::ClearHostCalls();
    }
    SessionScope(SessionScope const&) = delete;
    SessionScope& operator=(SessionScope const&) = delete;
    ~SessionScope() { tessarin::testing::SetExecutionContextSession(nullptr); }
};

// A resource-file record read by offset, as the host reads it.
struct RecordFields {
    std::uint16_t at0;
    std::uint16_t at2;
    std::int32_t at4;
    std::uint16_t at8;
    void const* at24;  // the reference
    bool operator==(RecordFields const&) const = default;
};
RecordFields ReadRecordFields(MBaseResourceAccess::ResourceFileInfo const& record);
std::ostream& operator<<(std::ostream& out, RecordFields const& fields);
// The file object pointer at offset 16.
TsFile const* RecordFile(MBaseResourceAccess::ResourceFileInfo const& record);
// Bytes 10 to 15.
std::vector<int> RecordReservedBytes(MBaseResourceAccess::ResourceFileInfo const& record);

// An owning object that records every call made on it.
class RecordingOwner final : public IVtUnknown {
public:
    IVtUnknown* QueryInterface(InterfaceID id) override {
        queries.push_back(id);
        return answer;
    }
    std::uint32_t AddRef() override {
        ++addRefs;
        return 41;
    }
    std::uint32_t Release() override {
        ++releases;
        return 40;
    }

    std::vector<InterfaceID> queries;
    int addRefs = 0;
    int releases = 0;
    IVtUnknown* answer = nullptr;
};

}  // namespace testsupport
