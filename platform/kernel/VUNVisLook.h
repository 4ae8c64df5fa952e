// The look level of the session's visualization: 2 or more gives the fuller option pages.
#pragma once

// The current session's look level; 2 without a session.
int GetVisLook();
