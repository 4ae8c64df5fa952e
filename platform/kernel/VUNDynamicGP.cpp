/*
 * Defines the protected destructor out of line, in one place.
 */
#include "VUNDynamicGP.h"

VUNDynamicGP::~VUNDynamicGP() = default;
