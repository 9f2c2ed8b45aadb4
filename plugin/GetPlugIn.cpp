// The module's load-time objects and its entry point. Static objects of one file are constructed in the order of
// their definitions, so the three load-time steps below run in this order whatever the order of the files: the
// registration list ends up holding the Rubydata record first. The plug-in object is destroyed at unload.
#include "plugin/GetPlugIn.h"

#include "plugin/ImplementationIDs.h"
#include "plugin/ImplementationRegistration.h"
#include "plugin/PlugIn.h"
#include "ruby/Rubydata.h"
#include "services/CltstartShut.h"

namespace {

ImplementationRegistration LinkCltstartShutRegistration() {
    return {CltstartShutImplementationID, CreateCltstartShut, DestroyCltstartShut, CltstartShutSize, nullptr, 0, 0};
}

ImplementationRegistration LinkRubydataRegistration() {
    return {RubydataImplementationID, CreateRubydata, DestroyRubydata, RubydataSize, RubydataNoOp, 0, 0};
}

PlugIn ConstructPlugIn() { return {}; }

ImplementationRegistration const cltstartShutRegistration = LinkCltstartShutRegistration();
ImplementationRegistration const rubydataRegistration = LinkRubydataRegistration();
PlugIn plugIn = ConstructPlugIn();

}  // namespace

IPlugIn* GetPlugIn() { return &plugIn; }
