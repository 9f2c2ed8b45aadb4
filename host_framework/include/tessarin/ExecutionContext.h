// The host's current session.
#pragma once

#include "tessarin/IVtUnknown.h"
#include "tessarin/Export.h"

// The session object of the calling context, or null when there is none. No reference is handed to the caller.
TESSARIN_API IVtUnknown* GetExecutionContextSession();
