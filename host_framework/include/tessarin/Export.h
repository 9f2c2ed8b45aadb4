// Symbols of the stand-in host framework library that a plug-in module may link against.
#pragma once

#define TESSARIN_API __attribute__((visibility("default")))
