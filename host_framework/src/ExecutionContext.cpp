/*
 * Logs each session request, then answers whatever session a test last set.
 */
#include "tessarin/ExecutionContext.h"

#include "Faults.h"

IVtUnknown* GetExecutionContextSession() {
    tessarin::faults::LogHostCall({.kind = tessarin::testing::HostCall::Kind::GetSession});
    return tessarin::faults::currentSession;
}
