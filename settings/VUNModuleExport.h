// Marks the plug-in's entry points; everything else stays hidden.
#pragma once

#define VUN_MODULE_EXPORT __attribute__((visibility("default")))
