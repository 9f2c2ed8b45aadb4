/*
 * Implements the host's plug-in interface over module-wide state: SetUpResourceFile fills the
 * resource-file record and the destructor empties it, and RegisterAll hands the registration lists
 * to the host's registry.
 */
#include "plugin/PlugIn.h"

#include "plugin/ImplementationRegistration.h"
#include "plugin/MResourceAccess.h"
#include "plugin/Registration.h"
#include "plugin/ResourceFile.h"
#include "tessarin/Q7Memory.h"

PlugIn::~PlugIn() { DeleteResourceFile(pluginResourceFileInfo); }

int PlugIn::FirstFixedAnswer() { return 1; }
int PlugIn::SecondFixedAnswer() { return 1; }
int PlugIn::ThirdFixedAnswer() { return 0; }
int PlugIn::FourthFixedAnswer() { return 1; }

void PlugIn::NoOp() {}

std::uint32_t PlugIn::GetPluginID() { return pluginID_; }

void PlugIn::SetPluginID(std::uint32_t pluginID) { pluginID_ = pluginID; }

void PlugIn::SetUpResourceFile(void* reference) { ::SetUpResourceFile(pluginResourceFileInfo, reference); }

TsFile PlugIn::CopyResourceFile() {
    // A local accessor reads the record through the host's code and is destroyed once the copy has
    // been returned.
    MResourceAccess access;
    return access.GetResourceFile();
}

void PlugIn::RegisterAll(std::uint32_t pluginID) {
    // Auxiliary entries go first; their list is always empty, so this only takes the registry and
    // gives it back.
    RegisterAuxiliaryEntries(pluginID, AuxiliaryListHead());
    RegisterImplementations(pluginID, RegistrationListHead());
}

void* PlugIn::operator new(std::size_t size) { return Q7Memory::RTLCompatibleNewDelegate(size); }

void PlugIn::operator delete(void* block) noexcept { Q7Memory::RTLCompatibleDeleteDelegate(block); }
