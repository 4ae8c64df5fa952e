// Where the program's own files are, in a build tree and once installed. Everything is found
// from the folder of the platform library (libvunplatform.so), which vunhost, the Python module
// and the tests all load: the plug-in and the Qt presentation lie beside it in both layouts
// (the build's output folder; <prefix>/<libdir>/vun once installed), and the installed resources
// at the path the install layout fixes relative to it (<prefix>/share/vun). An installed copy, a
// staged one (DESTDIR) and a moved prefix thus find their own files without any variable.
#pragma once

#include <filesystem>

// The folder of the platform library, as the dynamic loader found it.
std::filesystem::path VUNLibraryFolder();

// The application's resources: message catalogues (msg/), pictures (icons/), the starting line
// font (Stroke/LINE.font) and small models (models/). The source tree's for a library in the
// build's output folder, else the installed folder beside the library's.
std::filesystem::path VUNResourceFolder();
