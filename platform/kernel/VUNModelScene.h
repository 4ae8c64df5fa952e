// What the model reader makes of a file, as plain data: the parts, fathers first, each with
// its name and its surfaces (vertices placed, faces as lists, strips and fans). It crosses from
// the reader's child process to the caller as bytes: Write streams it to a file descriptor,
// Parse reads it back and checks every count and index against what the bytes hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class VUN3DViewpoint;

struct VUNModelScene {
  struct Strips {
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> offsets;  // as VUNSurfacicRep::FaceBuffer
  };
  struct Surface {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<std::uint32_t> triangles;
    Strips strips, fans;
  };
  struct Part {
    std::string name;
    int father = -1;  // index of an earlier part, or -1 for the top of the scene
    std::vector<Surface> surfaces;
  };
  std::vector<Part> parts;

  // Streams the scene to `fd`; false when the pipe broke.
  bool Write(int fd) const;
  // The scene in `bytes`; false with the reason when they are not a scene Write made.
  static bool Parse(std::string_view bytes, VUNModelScene& scene, std::string& error);
  // Hands every part to `viewpoint`, fathers first; the scene is left empty.
  void MoveInto(VUN3DViewpoint& viewpoint);
};
