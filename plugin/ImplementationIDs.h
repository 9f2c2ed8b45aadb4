// The IDs under which the module registers its implementations.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t RubydataImplementationID = 0x1E5D00;
inline constexpr std::uint32_t CltstartShutImplementationID = 0x1E5D01;
