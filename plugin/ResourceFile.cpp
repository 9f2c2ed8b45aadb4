#include "plugin/ResourceFile.h"

#include <utility>

constinit ResourceFileInfo pluginResourceFileInfo = InitialResourceFileInfo;

void SetUpResourceFile(ResourceFileInfo& record, void* reference) {
    // TsFile takes its block from ZubFile's operators, which also take the block back when the constructor raises.
    TsFile* const file = new TsFile();
    delete std::exchange(record.file, file);
    if (reference != nullptr) UpdateResourceFileInfo(record, reference);
}

void UpdateResourceFileInfo(ResourceFileInfo& record, void* reference) noexcept {
    record.kind = 0;
    record.index = -1;
    record.reference = reference;
    record.hasReference = 1;
    record.status = 0;
}

void DeleteResourceFile(ResourceFileInfo& record) noexcept { delete std::exchange(record.file, nullptr); }
