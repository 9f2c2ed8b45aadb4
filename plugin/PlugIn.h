// The module's plug-in object: the host's way into the module.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugin/IPlugIn.h"

class PlugIn final : public IPlugIn {
public:
    PlugIn() noexcept = default;
    PlugIn(PlugIn const&) = delete;
    PlugIn& operator=(PlugIn const&) = delete;
    // Deletes the plug-in file object of the resource-file record, if there is one.
    ~PlugIn() override;

    int FirstFixedAnswer() override;
    int SecondFixedAnswer() override;
    int ThirdFixedAnswer() override;
    int FourthFixedAnswer() override;
    void NoOp() override;
    std::uint32_t GetPluginID() override;
    void SetPluginID(std::uint32_t pluginID) override;
    // Puts a new file object into the module's resource-file record and records a non-null reference there.
    void SetUpResourceFile(void* reference) override;
    // Reads the module's resource-file record through the host's accessor; the object's own state is not read.
    TsFile CopyResourceFile() override;
    // Registers under the given ID, never the stored one.
    void RegisterAll(std::uint32_t pluginID) override;

    // Objects made on the heap live in blocks of the host's heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

private:
    std::uint32_t pluginID_ = 0;
};
