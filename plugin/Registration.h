// Hands the module's records to the host's registry. Each walk takes the registry from the current session and
// gives its reference back however the walk ends; without a session or a registry it hands over nothing.
#pragma once

#include <cstdint>

#include "plugin/ImplementationRegistration.h"

// Calls AddAuxiliaryEntry for each entry of the list that has a pointer, in list order.
void RegisterAuxiliaryEntries(std::uint32_t pluginID, AuxiliaryRegistration const* list);
// Calls AddImplementation for each record of the list, in list order. When a call raises, the records after it
// are not handed over and the exception passes on.
void RegisterImplementations(std::uint32_t pluginID, ImplementationRegistration const* list);
