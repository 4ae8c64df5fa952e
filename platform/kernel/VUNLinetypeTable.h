// The kernel's line type table: 63 line types (VUNLinetypeDefinition), kept in the "Linetype"
// settings repository so that its commit, save and rollback cover them. "Linetype<k>" holds
// kind, pattern and ratio of line type k where the session's level sets it; "Linetype" holds
// the whole table (189 integers, kind, pattern and ratio of each line type in turn) where an
// administrator or an older file gives it, and carries the table's lock; "LinetypePrint<k>"
// holds the print segments of line type k (their count, then the values). A line type that
// no level sets has its starting definition. A write equal to what the levels below give
// removes the session's own value, so a file holds only what its level changed.
//
// Writes take effect at once and are recorded in the change journal ("line type 12: kind 1
// pattern 0x00FF ratio 4"). A write is refused (E_ACCESSDENIED, table unchanged) while the
// table is locked, and (E_INVALIDARG) for an index outside 1..63 or a definition the kernel
// cannot draw.
#pragma once

#include "VUNLinetypeDefinition.h"
#include "VUNTypes.h"

// Kind, pattern and ratio of line type `index` into the non-null arguments; E_INVALIDARG
// (arguments untouched) outside 1..63. `reserved` is not used.
HRESULT VUNGetLinetype(int index, unsigned short* pattern, unsigned short* ratio, unsigned short* kind,
                       void* reserved = nullptr);
HRESULT VUNSetLinetype(int index, unsigned short pattern, unsigned short ratio, unsigned short kind);

// The print segments of line type `index`, their number in `count` (0 and null when there
// are none or the index is outside 1..63). The array belongs to the kernel and stays valid
// until the segments of that index change.
const float* VUNGetLinetypeSegments(int index, int* count);
// Replaces the print segments: 0 to 120 finite values; count 0 clears them.
HRESULT VUNSetLinetypeSegments(int index, int count, const float* values);

// The whole definition of line type `index` (the starting one outside 1..63).
VUNLinetypeDefinition VUNGetLinetypeDefinition(int index);

// 'V' while the user line types (9 to 63) may be edited, 'L' while the table is locked.
char VUNGetLockLinetype();
// Locks (non-zero) or unlocks the table at the session's administration level; refused
// with E_ACCESSDENIED in a user session or for a lock set by a higher level.
HRESULT VUNSetLockLinetype(int lock);

// Marks the line font as changed (its file was rewritten); counted.
void VUNSetModifyLineFont();
int VUNGetModifyLineFontCount();
