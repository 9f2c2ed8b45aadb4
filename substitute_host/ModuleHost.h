// Loads tarn61.so and drives it as the host does: takes the plug-in object, gives it an ID and a resource
// reference, has it register, and makes a Rubydata through the create callback it registered, for an owner of the
// host's own. Going away, it destroys the Rubydata through its destroy callback and unloads the module.
#pragma once

#include <cstdint>
#include <string>

#include "ruby/IRubyLibData.h"
#include "tessarin/ImplementationCallbacks.h"
#include "tessarin/testing/RecordingRegistry.h"

class ModuleHost {
public:
    // Raises std::runtime_error when the module cannot be loaded or registers no Rubydata; anything the module
    // raises passes on. Whatever was set up by then is taken down again.
    explicit ModuleHost(std::string modulePath);
    ModuleHost(ModuleHost const&) = delete;
    ModuleHost& operator=(ModuleHost const&) = delete;
    ~ModuleHost();

    IRubyLibData& Readings() noexcept { return *readings_; }

private:
    // The host's object that the Rubydata serves; it counts its references.
    class Owner final : public IVtUnknown {
    public:
        IVtUnknown* QueryInterface(InterfaceID id) override;
        std::uint32_t AddRef() override { return ++references_; }
        std::uint32_t Release() override { return --references_; }

    private:
        std::uint32_t references_ = 1;
    };

    // The session that GetExecutionContextSession answers while the host lives.
    class SessionInstallation {
    public:
        explicit SessionInstallation(IVtUnknown* session) noexcept;
        SessionInstallation(SessionInstallation const&) = delete;
        SessionInstallation& operator=(SessionInstallation const&) = delete;
        ~SessionInstallation();
    };

    class LoadedModule {
    public:
        explicit LoadedModule(char const* path);
        LoadedModule(LoadedModule const&) = delete;
        LoadedModule& operator=(LoadedModule const&) = delete;
        ~LoadedModule();

        void* Symbol(char const* name) const;

    private:
        void* const handle_;
    };

    // Members are destroyed in reverse order: the Rubydata first (in ~ModuleHost), then the module, its owner and
    // the session.
    std::string modulePath_;
    tessarin::testing::RecordingRegistry registry_;
    tessarin::testing::RecordingSession session_{&registry_};
    SessionInstallation sessionInstallation_{&session_};
    Owner owner_;
    LoadedModule module_;
    RegisteredImplementation rubydata_;
    IRubyLibData* readings_ = nullptr;
};
