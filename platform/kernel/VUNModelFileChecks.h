// Cheap structural checks of a model file before a third-party reader sees it. Each refuses,
// with a reason, what a reader would otherwise spend unbounded memory, stack or time on:
//
//  - PLY: a malformed header, more elements announced than the body holds, and a binary body
//    that ends inside an element (each list count is followed to the end of the body);
//  - glTF (.gltf JSON and .glb): JSON nested deeper than kMaxJsonDepth; .glb chunks longer than
//    the file; buffers declaring more bytes than their data holds; node graphs that loop, are
//    deeper than kMaxNodeDepth, or whose expansion (a node listed as the child of several
//    nodes is read once per listing) exceeds kMaxNodeInstances nodes or kMaxTriangles
//    triangles;
//  - references to other files (glTF `uri`s, OBJ `mtllib` and the material file a reader falls
//    back to): only regular files inside the model's folder; a path leaving the folder, a
//    FIFO, a device or a folder is refused. A missing file is left to the reader.
//
// The bounds are far above what real models need: a 10 M-triangle model passes, the deepest
// real hierarchies (assemblies, skeletons) hold a few hundred levels, real glTF JSON about ten.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class VUNModelFileChecks {
 public:
  static constexpr std::size_t kMaxJsonDepth = 128;
  static constexpr std::size_t kMaxNodeDepth = 1024;
  static constexpr std::uint64_t kMaxNodeInstances = std::uint64_t{1} << 20;
  static constexpr std::uint64_t kMaxTriangles = 50'000'000;

  // Checks `data`, the whole content of a model file. `extension` is the file's, lower case
  // without the dot ("gltf"; empty when unknown), `folder` the one references are resolved in,
  // `file` the model's own path (empty for a model held in memory). False with the reason in
  // `error` when a reader must not see the data.
  static bool Check(std::string_view data, const std::string& extension, const std::filesystem::path& folder,
                    const std::filesystem::path& file, std::string& error);
  // The same with the reason coded (VUNMsgCatalog::Coded), for the reader's child process,
  // which leaves the words to its parent.
  static bool CheckCoded(std::string_view data, const std::string& extension,
                         const std::filesystem::path& folder, const std::filesystem::path& file,
                         std::string& error);

  // Whether a reader takes `data` for glTF: by the extension (lower case, without the dot),
  // and for data without one by its content (a .glb header, or JSON).
  static bool LooksLikeGltf(std::string_view data, const std::string& extension);

  // Whether `data` is taken for a PLY file: a line among the first ones begins, after blanks,
  // with "ply" in any case.
  static bool LooksLikePly(std::string_view data);
};
