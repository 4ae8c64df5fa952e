// Where the application's pictures (icons) are: the folders of VUNImagePath (':'-separated),
// then the folder "icons" beside each message catalogue folder.
#pragma once

#include "VUNUnicodeString.h"

// The full path of the picture file `file` ("I_SpaceDaemon.bmp"), or empty when no folder
// holds it. Only a plain file name is looked up: a name with a '/' or "..", or an empty one,
// is found nowhere.
VUNUnicodeString VUNGetImagePathName(const VUNUnicodeString& file);
