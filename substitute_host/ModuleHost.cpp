/*
 * Implements ModuleHost's parts. A dlopen wrapper throws with dlerror's text, an owner answers
 * only the unknown interface, and an installer sets and clears the execution-context session. The
 * constructor loads the module and calls its GetPlugIn. It gives the plug-in kPluginID and the
 * module path, and has it register. It then looks the Rubydata up in registry_ and creates it for
 * owner_. The destructor hands readings_ back to the Rubydata's destroy callback. The header's
 * member order installs the session before the module is loaded, and it stays installed until the
 * module is unloaded.
 */
#include "ModuleHost.h"

#include <dlfcn.h>

#include <stdexcept>
#include <utility>

#include "plugin/IPlugIn.h"
#include "plugin/ImplementationIDs.h"
#include "tessarin/testing/HostHooks.h"

namespace {

// The ID the host gives the plug-in.
constexpr std::uint32_t kPluginID = 61;

// dlerror answers null when no loader error has been recorded since its last call, so a fixed text
// stands in.
std::string LastLoaderError() {
    char const* const message = dlerror();
    return message == nullptr ? "unknown error" : message;
}

}  // namespace

// Only the unknown ID is served, with a reference added for the caller. Any other ID gets null and
// no reference.
IVtUnknown* ModuleHost::Owner::QueryInterface(InterfaceID id) {
    if (id != UnknownInterfaceID) return nullptr;
    AddRef();
    return this;
}

ModuleHost::SessionInstallation::SessionInstallation(IVtUnknown* session) noexcept {
    tessarin::testing::SetExecutionContextSession(session);
}

ModuleHost::SessionInstallation::~SessionInstallation() { tessarin::testing::SetExecutionContextSession(nullptr); }

// RTLD_NOW resolves every symbol at load, so an unresolved one fails here rather than at its first
// call.
ModuleHost::LoadedModule::LoadedModule(char const* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) throw std::runtime_error("cannot load the module: " + LastLoaderError());
}

ModuleHost::LoadedModule::~LoadedModule() { dlclose(handle_); }

void* ModuleHost::LoadedModule::Symbol(char const* name) const {
    void* const symbol = dlsym(handle_, name);
    if (symbol == nullptr) throw std::runtime_error("the module has no " + std::string(name) + ": " + LastLoaderError());
    return symbol;
}

ModuleHost::ModuleHost(std::string modulePath)
    : modulePath_(std::move(modulePath)), module_(modulePath_.c_str()) {
    auto const getPlugIn = reinterpret_cast<IPlugIn* (*)()>(module_.Symbol("GetPlugIn"));
    IPlugIn* const plugIn = getPlugIn();
    plugIn->SetPluginID(kPluginID);
    plugIn->SetUpResourceFile(modulePath_.data());  // the module's path stands for the host's resource reference
    plugIn->RegisterAll(kPluginID);

    RegisteredImplementation const* const rubydata = registry_.FindImplementation(RubydataImplementationID);
    if (rubydata == nullptr) throw std::runtime_error("the module registered no Rubydata implementation");
    rubydata_ = *rubydata;
    // Rubydata serves IRubyLibData at the address of its IVtUnknown.
    readings_ = static_cast<IRubyLibData*>(rubydata_.create(&owner_));
}

// Runs only if the constructor finished, so readings_ is always the pointer create returned.
ModuleHost::~ModuleHost() { rubydata_.destroy(readings_); }
