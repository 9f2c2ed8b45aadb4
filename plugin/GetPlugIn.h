// The module's one exported function.
#pragma once

#include "plugin/IPlugIn.h"

// The module's plug-in object, which exists from load to unload; the same pointer on every call.
extern "C" __attribute__((visibility("default"))) IPlugIn* GetPlugIn();
