// The settings store of a session: all its repositories, one store current at a time.
// The class is declared beside the repositories it holds; this header names it.
#pragma once

#include "VUNSettingRepository.h"
