// tarn61.so loaded with dlopen as the host loads it, and unloaded when the object goes.
#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

// The plug-in interface's name alone: what a test does with the object is its own choice.
class IPlugIn;

namespace testsupport {

class LoadedModule {
public:
    explicit LoadedModule(char const* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) throw std::runtime_error(dlerror());
    }
    LoadedModule(LoadedModule const&) = delete;
    LoadedModule& operator=(LoadedModule const&) = delete;
    ~LoadedModule() { dlclose(handle_); }

    void* Symbol(char const* name) const {
        void* const symbol = dlsym(handle_, name);
        if (symbol == nullptr) throw std::runtime_error(std::string(name) + ": " + dlerror());
        return symbol;
    }

    // What GetPlugIn answers.
    IPlugIn* PlugInObject() const { return reinterpret_cast<IPlugIn* (*)()>(Symbol("GetPlugIn"))(); }

private:
    void* const handle_;
};

}  // namespace testsupport
