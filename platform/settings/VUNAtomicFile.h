// The settings store's file layer: the system library's file operations (atomic and durable
// replacement, bounded reading, keeping a copy, the replaceable file-operation layer).
// Private to platform/settings, as the name the store's sources and tests use.
#pragma once

#include "VUNFileOperations.h"
