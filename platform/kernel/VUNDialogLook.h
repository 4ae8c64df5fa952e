// The look levels of the application's dialogs, besides the visualization's (VUNVisLook):
// the dialog look of the application frame and the look level of the P1 products. 2 or more
// gives the fuller dialogs. The kernel keeps both; the host session sets them.
#pragma once

// The current dialog look; 2 until one is set. When `look` is not null it gets the same value.
int GetDialogLook(int* look);
// Makes `look` the current dialog look. Returns the previous one.
int SetDialogLook(int look);

// The current look level of the P1 products; 1 until one is set.
int P1LookLevel();
// Makes `level` the current P1 look level. Returns the previous one.
int SetP1LookLevel(int level);
