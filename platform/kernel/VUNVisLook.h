// The look level of the visualization: 2 or more gives the fuller option pages. The kernel
// keeps it; the host session sets it (the kernel never reads the session).
#pragma once

// The current look level; 2 until one is set.
int GetVisLook();
// Makes `look` the current look level. Returns the previous one.
int SetVisLook(int look);
