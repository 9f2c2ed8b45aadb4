// Helpers shared by the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plugin/IVtUnknown.h"
#include "tessarin/WideString.h"
#include "tessarin/testing/HostHooks.h"

namespace testsupport {

// UTF-8 of a WideString, so that expectations can be written as plain string literals.
std::string Utf8(WideString const& text);
std::string Utf8(std::u32string const& text);
std::u32string Utf32(std::string const& utf8);

// The live blocks and strings of the stand-in host when it was made, to compare with at the end of a test.
struct LiveCounts {
    long blocks = tessarin::testing::LiveBlocks();
    long strings = tessarin::testing::LiveStrings();
    bool Unchanged() const {
        return blocks == tessarin::testing::LiveBlocks() && strings == tessarin::testing::LiveStrings();
    }
};

// Disarms every injected fault when the test's scope ends, however it ends.
struct FaultGuard {
    ~FaultGuard() { tessarin::testing::DisarmFaults(); }
};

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
