// The readers of binary STL and PLY bodies give exactly the scene Assimp's import gives (the
// same vertices in the same order, lists, strips and fans), and leave to Assimp every file
// they would not read as it does: cut short, counts beyond the file, indices beyond the
// vertices, other layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "VUN3DBagRep.h"
#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNModelImport.h"
#include "VUNModelImportTestEntries.h"
#include "VUNModelReader.h"
#include "VUNModelScene.h"
#include "VUNTrianglesCountRender.h"

namespace {
// Builds PLY and STL files byte by byte in memory, some well formed and some damaged on purpose,
// and reads each one by several routes. Assimp's own result is the reference: the binary readers
// must either match it bit for bit or decline and leave the scene empty. The general entries, from
// memory and from a file, must then give Assimp's scene, result and error text whichever reader
// did the work. A last test sends larger grids through the model reader and counts the triangles
// drawn.
const VUNModelImportEntries& Entries() {
  return VUNTestImportEntries();
}

// Put appends a value's bytes as they lie in memory, so the output is little endian, as the PLY
// header states, only on a little-endian machine. It suits plain numbers only. Returning the
// object lets calls be chained.
struct Bytes {
  std::string data;
  template <class T>
  Bytes& Put(T value) {
    data.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
  }
};

using Vertex = std::vector<float>;
using Face = std::vector<std::int32_t>;

std::string PlyHeader(std::size_t vertices, std::size_t faces, const char* comment = nullptr) {
  std::string header = "ply\nformat binary_little_endian 1.0\n";
  if (comment) header += std::string("comment ") + comment + "\n";
  return header + "element vertex " + std::to_string(vertices) +
         "\nproperty float x\nproperty float y\nproperty float z\nelement face " + std::to_string(faces) +
         "\nproperty list uchar int vertex_indices\nend_header\n";
}

// Each face is one byte for its number of corners followed by 32-bit indices, so a face can have
// at most 255 corners. Indices are not checked, which lets the cases write bad ones.
std::string Ply(const std::vector<Vertex>& vertices, const std::vector<Face>& faces) {
  Bytes b{PlyHeader(vertices.size(), faces.size())};
  for (const Vertex& v : vertices)
    for (float c : v) b.Put(c);
  for (const Face& f : faces) {
    b.Put(static_cast<std::uint8_t>(f.size()));
    for (std::int32_t i : f) b.Put(i);
  }
  return b.data;
}

struct Facet {
  Vertex normal, a, b, c;
};

// A negative count means the true number of facets; any other value is written as given, to make a
// header that disagrees with the body. The header text is padded with blanks or cut to 80 bytes.
std::string Stl(const std::vector<Facet>& facets, const std::string& header = "binary",
                std::int64_t count = -1) {
  Bytes b{header};
  b.data.resize(80, ' ');
  b.Put(static_cast<std::uint32_t>(count < 0 ? facets.size() : count));
  for (const Facet& f : facets) {
    for (const Vertex* v : {&f.normal, &f.a, &f.b, &f.c})
      for (float c : *v) b.Put(c);
    // The two attribute bytes end the facet: 12 floats and these make 50 bytes, after 84 bytes of
    // header and count.
    b.Put(std::uint16_t{0});
  }
  return b.data;
}

// A grid of n by n squares, two triangles each, with the vertex numbers shuffled by a stride so
// that the file's order is not the faces' order; a vertex no face uses, and a second copy of
// the first row's positions used by the last row's faces.
std::string PlyGrid(int n) {
  const int count = (n + 1) * (n + 1);
  std::vector<Vertex> vertices(static_cast<std::size_t>(count + n + 2));
  // With n = 30 there are 961 grid points, and point 138 goes to slot 966 % 961 = 5. If 7 divided
  // the count, points would share slots and others would stay empty vectors, leaving the body too
  // short for its header.
  auto slot = [&](int i) { return (i * 7) % count; };  // 7 is prime to count for these n
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x)
      vertices[static_cast<std::size_t>(slot(y * (n + 1) + x))] = {float(x), float(y),
                                                                   0.25f * float((x * y) % 3)};
  // These repeat the positions of the row y = 0, whose height is 0 because x * y is 0, under new
  // numbers from count on.
  for (int x = 0; x <= n; ++x) vertices[static_cast<std::size_t>(count + x)] = {float(x), 0.0f, 0.0f};
  vertices.back() = {100, 100, 100};
  std::vector<Face> faces;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Faces in the row y = 0 take their lower corners from the second copy, so corner (3, 0) is
      // count + 3; every other corner goes through slot.
      auto at = [&](int i, int j) { return j == 0 && y == 0 ? count + i : slot(j * (n + 1) + i); };
      faces.push_back({at(x, y), at(x + 1, y), at(x + 1, y + 1)});
      faces.push_back({at(x, y), at(x + 1, y + 1), at(x, y + 1)});
    }
  return Ply(vertices, faces);
}

std::string StlGrid(int n) {
  std::vector<Facet> facets;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float fx = float(x), fy = float(y);
      // Normals that differ from square to square by less and by more than Assimp's tolerance.
      const float tilt = (x % 3 == 0) ? 0.0f : (x % 3 == 1 ? 1e-7f : 0.5f);
      facets.push_back({{tilt, 0, 1}, {fx, fy, 0}, {fx + 1, fy, 0}, {fx + 1, fy + 1, 0}});
      facets.push_back({{tilt, 0, 1}, {fx, fy, 0}, {fx + 1, fy + 1, 0}, {fx, fy + 1, 0}});
    }
  return Stl(facets);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Case {
  const char* name;
  const char* format;
  std::string bytes;
  // Decides both whether the binary reader must accept the bytes and whether its scene must have
  // parts.
  bool binaryReader;  // read by the binary readers, else left to Assimp
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

std::vector<Case> Cases() {
  // The fifth vertex equals the first in value but has a negative zero, so joining and bit
  // comparison can both go wrong on it. No face uses the sixth.
  const std::vector<Vertex> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-0.0f, 0, 0}, {5, 5, 5}};
  // Two triangles, a polygon of four corners and a face that names vertex 1 twice.
  const std::vector<Face> faces = {{0, 1, 2}, {4, 2, 3}, {0, 1, 2, 3}, {1, 1, 2}};
  const std::string ply = Ply(square, faces);
  const std::vector<Facet> facets = {
      {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
      {{0, 0, -1}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}},
      {{0, 0, 1.0000001f}, {-0.0f, 0, 0}, {2, 0, 0}, {1, 1, 0}},
      {{kNaN, 0, 1}, {0, 0, 0}, {2, 0, 0}, {0, 1, 0}},
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {3, 3, 3}},
  };
  const std::string stl = Stl(facets);
  std::string comment = ply;
  // Only the header is exchanged, for one with a comment line. The body stays the same, so a
  // reader that assumed a fixed header length would start in the wrong place.
  comment.replace(0, PlyHeader(square.size(), faces.size()).size(),
                  PlyHeader(square.size(), faces.size(), "made by hand"));
  // Most of the declined rows change one thing in a good file: its length, a count in the header,
  // an index or a coordinate. The STL that begins with "solid" is still binary and must be
  // accepted, so that word cannot decide the format.
  return {
      {"PlyWithJoinsUnusedVerticesPolygonsAndRepeats", "ply", ply, true},
      {"PlyWithAComment", "ply", comment, true},
      {"PlyGrid", "ply", PlyGrid(30), true},
      {"PlyCutShort", "ply", ply.substr(0, ply.size() - 5), false},
      {"PlyCutInsideTheVertices", "ply", ply.substr(0, PlyHeader(6, 4).size() + 20), false},
      {"PlyLongerThanItsCounts", "ply", ply + "xyz", false},
      {"PlyCountingMoreFacesThanItHolds", "ply", PlyHeader(6, 9) + ply.substr(PlyHeader(6, 4).size()), false},
      {"PlyIndexBeyondTheVertices", "ply", Ply(square, {{0, 1, 6}}), false},
      {"PlyNegativeIndex", "ply", Ply(square, {{0, 1, -1}}), false},
      {"PlyALine", "ply", Ply(square, {{0, 1, 2}, {0, 1}}), false},
      {"PlyNotANumber", "ply", Ply({{0, 0, 0}, {1, kNaN, 0}, {1, 1, 0}}, {{0, 1, 2}}), false},
      {"StlWithNormalsNearAndFarAndZeroes", "stl", stl, true},
      {"StlStartingWithSolid", "stl", Stl(facets, "solid but binary"), true},
      {"StlGrid", "stl", StlGrid(30), true},
      {"StlCutShort", "stl", stl.substr(0, stl.size() - 7), false},
      {"StlCountingMoreFacetsThanItHolds", "stl", Stl(facets, "binary", 9), false},
      {"StlWithColours", "stl", Stl(facets, "COLOR=abcd"), false},
      {"StlNotANumber", "stl", Stl({{{0, 0, 1}, {0, 0, 0}, {kNaN, 0, 0}, {1, 1, 0}}}), false},
  };
}

// Compared as bits: -0 and 0 are kept as the file gives them.
bool SameBits(float a, float b) {
  // Comparing bytes tells -0 from 0, which == does not, and lets a NaN equal the same NaN.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameScene(const VUNModelScene& read, const VUNModelScene& assimp) {
  VUNExpectSameScene(read, assimp, SameBits);
}

class BinaryModelReadersTest : public ::testing::TestWithParam<Case> {};

TEST_P(BinaryModelReadersTest, GiveWhatAssimpGivesFromMemoryAndFromAFile) {
  const Case& c = GetParam();
  VUNModelScene assimp;
  std::string assimpError;
  // Assimp may itself refuse a damaged file. Its result and error text are kept as the expected
  // values, so the test does not state which rows can be read at all.
  const bool assimpRead = Entries().readMemoryWithAssimp(c.bytes.data(), c.bytes.size(), c.format, false,
                                                         "model", assimp, assimpError);
  {
    VUNModelScene read;
    EXPECT_EQ(Entries().readBinaryMemory(c.bytes.data(), c.bytes.size(), c.format, "model", read),
              c.binaryReader);
    if (c.binaryReader) ExpectSameScene(read, assimp);
    // A reader that declines must leave no parts behind, or a later reader would add to a
    // half-filled scene.
    EXPECT_EQ(read.parts.empty(), !c.binaryReader);
  }
  {
    VUNModelScene read;
    std::string error;
    // This entry picks the reader itself, so it must agree with Assimp on every row, including
    // those the binary reader declines.
    EXPECT_EQ(Entries().readMemory(c.bytes.data(), c.bytes.size(), c.format, false, "model", read, error),
              assimpRead);
    EXPECT_EQ(error, assimpError);
    ExpectSameScene(read, assimp);
  }
  // The case's name is part of the file name, so cases running side by side do not overwrite each
  // other's files.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / (std::string("vun-binary-") + c.name + "." + c.format);
  std::ofstream(file, std::ios::binary) << c.bytes;
  VUNModelScene read;
  std::string error;
  EXPECT_EQ(Entries().readFile(file.c_str(), false, "model", read, error), assimpRead);
  EXPECT_EQ(error, assimpError);
  ExpectSameScene(read, assimp);
  std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Files, BinaryModelReadersTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // The name becomes part of the test's name, where GoogleTest accepts
                           // only letters, digits and underscores, and no two cases may share one.
                           return std::string(info.param.name);
                         });

// Through the model reader, in its child: the part and the triangles a big-enough grid draws.
TEST(BinaryModelReaderTest, TheReaderDrawsEveryTriangleOfABinaryGrid) {
  for (const auto& [format, bytes] : {std::pair{"ply", PlyGrid(40)}, std::pair{"stl", StlGrid(40)}}) {
    SCOPED_TRACE(format);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / (std::string("vun-grid.") + format);
    std::ofstream(file, std::ios::binary) << bytes;
    VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
    VUN3DViewpoint& viewpoint = *viewer->GetMain3DViewpoint();
    std::string error;
    ASSERT_TRUE(VUNModelReader::ReadFile(file, viewpoint, error)) << error;
    std::filesystem::remove(file);
    ASSERT_EQ(viewpoint.GetParts().size(), 1u);
    // A render that only counts takes the place of a real one, so the drawn triangles can be
    // checked without a window.
    VUNTrianglesCountRender render(nullptr);
    viewpoint.GetScene()->Draw(&render, 1);
    int counts[6];
    float areas[2];
    render.GetSceneSizeData(counts, areas);
    // 40 by 40 squares of two triangles each make 3200; a triangle lost or drawn twice while
    // building strips would change the number.
    EXPECT_EQ(counts[0], 2 * 40 * 40);
    EXPECT_GT(counts[2], 0) << "a grid is drawn with strips";
  }
}
}  // namespace
