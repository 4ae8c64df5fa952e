// A reader of its own for OBJ text: one pass over the file, a chunk at a time, straight into
// the scene's buffers, with the scene Assimp's import with the model import library's flags
// gives (VUNModelImport.cpp):
//  - one part per object, in the file's order: an `o` or `g` line starts one, named by the
//    rest of the line; faces before any such line make "defaultobject"; an object without a
//    face is no part;
//  - each corner of a face (`v`, `v/vt`, `v//vn`, `v/vt/vn`, negative numbers counting back
//    from the last of their kind) is a vertex, and the corners of one object are joined as
//    Assimp joins them: the same position and, within Assimp's tolerance, the same normal and
//    texture coordinates, the latest such vertex taken; the vertices in the order the corners
//    first meet them;
//  - triangles made into strips where they are shorter, polygons as fans;
//  - comments, blank lines, `s` and `mtllib` lines, a `usemtl` line before an object's first
//    face and CRLF line ends are read over.
//
// What it would not read as Assimp does is declined: false, `out` untouched, and the caller
// reads the file with Assimp, which also gives the refusal in its usual words. Declined are
// a material named after an object's first face (Assimp starts another mesh of the object),
// points and lines, every other statement, a line that starts
// with a blank, ends with a line continuation or holds a comment after a statement, numbers
// that are not finite or not plain decimals, positions of other than three coordinates
// (colours, weights), an index of zero, out of range or naming a vertex given further on, a
// face of fewer than three corners, an object or group whose name (its first word, which
// Assimp keeps) comes twice, a name line without a name, and lines longer than the reader's
// chunk.
#pragma once

#include <cstddef>
#include <string>

#include "VUNModelScene.h"

bool VUNReadObjModelFile(const char* file, VUNModelScene& out);
bool VUNReadObjModel(const void* data, std::size_t size, VUNModelScene& out);
