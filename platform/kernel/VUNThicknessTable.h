// The kernel's thickness table: 55 line thicknesses, each a size in pixels (1 to 16) and in
// millimetres (0 to 999.99), kept in the "Thickness" settings repository ("Pixel" and "MM",
// VUNStandardRepositories.h) so that its commit, save and rollback cover them.
//
// Writes take effect at once and are recorded in the change journal ("thickness 3: 16
// pixels"). A write is refused (E_INVALIDARG, table unchanged) for an index outside 1..55 or
// a size outside its range, and (E_ACCESSDENIED) while the table is locked.
#pragma once

#include <array>

#include "VUNStandardRepositories.h"
#include "VUNTypes.h"

// The sizes of thickness `index` (1 to 55); 0 outside. `table` is the kernel's table selector:
// 1, the session's table, is the only one the stand-in keeps, and every value reads it.
int VUNGetPixelThickness(int index, int table = 1);
float VUNGetMMThickness(int index, int table = 1);
// Both sizes of every thickness, in index order: the same values as the two getters of each
// index, read from the store once for the whole table (a list of 55 rows shows them all).
void VUNGetThicknesses(std::array<int, VUNThicknessCount>& pixels,
                       std::array<float, VUNThicknessCount>& millimetres, int table = 1);
HRESULT VUNSetPixelThickness(int index, int pixels);
HRESULT VUNSetMMThickness(int index, float millimetres);

// 'V' while the table may be edited, 'L' while it is locked.
char VUNGetLockThickness();
// Locks (non-zero) or unlocks both sizes of the table at the session's administration level;
// refused with E_ACCESSDENIED in a user session or for a lock set by a higher level.
HRESULT VUNSetLockThickness(int lock);
