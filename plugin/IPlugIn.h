// The host's plug-in interface. The host calls it by position: the order of the declarations is the contract.
#pragma once

#include <cstdint>

#include "tessarin/TsFile.h"

class IPlugIn {
public:
    // 1-4. Fixed answers that the host asks for.
    virtual int FirstFixedAnswer() = 0;
    virtual int SecondFixedAnswer() = 0;
    virtual int ThirdFixedAnswer() = 0;
    virtual int FourthFixedAnswer() = 0;
    // 5.
    virtual void NoOp() = 0;
    // 6-7.
    virtual std::uint32_t GetPluginID() = 0;
    virtual void SetPluginID(std::uint32_t pluginID) = 0;
    // 8. Takes the host's resource reference, which may be null. May raise.
    virtual void SetUpResourceFile(void* reference) = 0;
    // 9. A copy of the plug-in's resource file, owned by the caller. May raise.
    virtual TsFile CopyResourceFile() = 0;
    // 10. Registers the plug-in's implementations with the host under pluginID. May raise.
    virtual void RegisterAll(std::uint32_t pluginID) = 0;
    // 11-12.
    virtual ~IPlugIn() = default;
};
