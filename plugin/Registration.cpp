/*
 * Hands the module's registration lists to the host's implementation registry. Each walk obtains
 * the registry from the execution-context session through RegistryReference, whose destructor
 * releases it when the walk ends, whether normally or by an exception, so the reference is not
 * left held.
 */
#include "plugin/Registration.h"

#include "tessarin/ExecutionContext.h"
#include "tessarin/IImplementationRegistry.h"

namespace {

// The session's registry for one walk, or null; its reference is given back when the holder goes.
class RegistryReference {
public:
    RegistryReference() : registry_(Acquire()) {}
    RegistryReference(RegistryReference const&) = delete;
    RegistryReference& operator=(RegistryReference const&) = delete;
    // Only a registry that Acquire obtained is released, which gives back the reference the query
    // handed out.
    ~RegistryReference() {
        if (registry_ != nullptr) registry_->Release();
    }

    IImplementationRegistry* Get() const noexcept { return registry_; }

private:
    static IImplementationRegistry* Acquire() {
        IVtUnknown* const session = GetExecutionContextSession();
        // With no session there is no registry, and both walks then return without calling
        // anything.
        if (session == nullptr) return nullptr;
        // The session answers RegistryInterfaceID with the registry, which derives from IVtUnknown alone.
        return static_cast<IImplementationRegistry*>(session->QueryInterface(RegistryInterfaceID));
    }

    IImplementationRegistry* const registry_;
};

}  // namespace

void RegisterAuxiliaryEntries(std::uint32_t pluginID, AuxiliaryRegistration const* list) {
    RegistryReference const registry;
    if (registry.Get() == nullptr) return;
    for (AuxiliaryRegistration const* entry = list; entry != nullptr; entry = entry->next) {
        if (entry->pointer != nullptr) registry.Get()->AddAuxiliaryEntry(pluginID, entry->id, entry->pointer);
    }
}

void RegisterImplementations(std::uint32_t pluginID, ImplementationRegistration const* list) {
    RegistryReference const registry;
    if (registry.Get() == nullptr) return;
    // Records go over from head to tail, which for this module is Rubydata and then CltstartShut.
    for (ImplementationRegistration const* record = list; record != nullptr; record = record->next) {
        registry.Get()->AddImplementation(pluginID, record->implementationID, record->create, record->destroy,
                                          record->size, record->hook, record->extra1, record->extra2);
    }
}
