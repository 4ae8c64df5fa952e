// The model reader: each format read into parts named after the file's nodes, with faces as
// the pipeline draws them (lists, strips where they are shorter, fans for polygons), and the
// files it refuses with a reason, leaving the scene as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VUN3DBagRep.h"
#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNModelReader.h"
#include "VUNScenePart.h"
#include "VUNSurfacicRep.h"
#include "VUNTrianglesCountRender.h"

namespace {

// One drawing's sizes: total counts triangles, while fans counts whole fans. A box of six quads
// therefore gives total 12 and fans 6.
struct Counts {
  int total, list, strips, fans;
};

// Draws the representation into a counting render that is given a null argument, then reads the
// totals back. The numbers thus come from the draw itself, not from the surface's buffers.
Counts Count(VUN3DRep* rep) {
  VUNTrianglesCountRender render(nullptr);
  rep->Draw(&render, 1);
  int c[6];
  float a[2];
  // Must follow Draw, which does the counting. The call takes an array of six ints and one of two
  // floats; only entries 0, 1, 2 and 4 of the ints are used here.
  render.GetSceneSizeData(c, a);
  return {c[0], c[1], c[2], c[4]};
}

std::vector<std::string> PartNames(const VUN3DViewpoint& viewpoint) {
  std::vector<std::string> names;
  for (VUNScenePart* part : viewpoint.GetParts()) names.push_back(part->GetName());
  return names;
}

class ModelReaderTest : public ::testing::Test {
 protected:
  // Declared before viewpoint_, which refers to an object reached through this viewer: members are
  // initialized in declaration order, so swapping the two would dereference a viewer that does not
  // exist yet.
  VUNRef<VUN3DViewer> viewer_ = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
  VUN3DViewpoint& viewpoint_ = *viewer_->GetMain3DViewpoint();

  std::filesystem::path Model(const char* name) {
    return std::filesystem::path(VUN_SOURCE_DIR) / "resources/models" / name;
  }
  // Reads a model from a string into the fixture's own scene. The hint stands in for the file
  // extension that a model in memory lacks.
  bool Read(const std::string& text, const char* hint, std::string& error) {
    return VUNModelReader::ReadMemory(text.data(), text.size(), hint, "memory", viewpoint_, error);
  }
};

TEST_F(ModelReaderTest, AnObjFileGivesOnePartPerObjectWithListsStripsAndFans) {
  std::string error;
  ASSERT_TRUE(VUNModelReader::ReadFile(Model("parts.obj"), viewpoint_, error)) << error;
  // An ASSERT, since the parts are indexed from 0 to 2 below: a missing part has to end the test
  // before those accesses. It also fixes the order of the parts.
  ASSERT_EQ(PartNames(viewpoint_), (std::vector<std::string>{"Plate", "Box", "Cap"}));
  const std::vector<VUNScenePart*> parts = viewpoint_.GetParts();
  // The plate's 32 triangles of a grid are drawn as strips; turning a strip costs a degenerate
  // triangle, which the pipeline draws too.
  const Counts plate = Count(parts[0]->GetRep());
  EXPECT_GT(plate.strips, 0);
  EXPECT_GE(plate.total, 32);
  EXPECT_EQ(plate.fans, 0);
  // Six quads: six fans of two triangles.
  const Counts box = Count(parts[1]->GetRep());
  EXPECT_EQ(box.total, 12);
  EXPECT_EQ(box.fans, 6);
  EXPECT_EQ(box.list + box.strips, 0);
  // One triangle: no strip is shorter than it.
  const Counts cap = Count(parts[2]->GetRep());
  EXPECT_EQ(cap.total, 1);
  EXPECT_EQ(cap.list, 1);
  // The scene draws every part once.
  EXPECT_EQ(Count(viewpoint_.GetScene()).total, plate.total + box.total + cap.total);
}

TEST_F(ModelReaderTest, StlAndPlyFilesAreRead) {
  const struct {
    const char* file;
    // Null where no particular name is expected; the test then asks only that the name is not
    // empty.
    const char* part;
    int total;
    int fans;
  } cases[] = {{"wedge.stl", "Wedge", 4, 0}, {"pentagon.ply", nullptr, 4, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // A new viewer for each file, so that the single part and the scene's counts come from this
    // file alone and not from the one read before it.
    VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
    VUN3DViewpoint& viewpoint = *viewer->GetMain3DViewpoint();
    std::string error;
    ASSERT_TRUE(VUNModelReader::ReadFile(Model(c.file), viewpoint, error)) << error;
    ASSERT_EQ(viewpoint.GetParts().size(), 1u);
    // The guard is needed because comparing a std::string with a null pointer is undefined.
    if (c.part) {
      EXPECT_EQ(viewpoint.GetParts()[0]->GetName(), c.part);
    }
    EXPECT_FALSE(viewpoint.GetParts()[0]->GetName().empty());
    const Counts counts = Count(viewpoint.GetScene());
    EXPECT_EQ(counts.total, c.total);
    EXPECT_EQ(counts.fans, c.fans);
  }
}

TEST_F(ModelReaderTest, NodesBelowNodesAreSubPartsPlacedByTheirTransformations) {
  std::string error;
  ASSERT_TRUE(VUNModelReader::ReadFile(Model("assembly.gltf"), viewpoint_, error)) << error;
  ASSERT_EQ(PartNames(viewpoint_), (std::vector<std::string>{"Assembly", "Bolt", "Washer"}));
  VUNScenePart* assembly = viewpoint_.GetParts()[0];
  VUNScenePart* bolt = viewpoint_.GetParts()[1];
  EXPECT_EQ(bolt->GetFatherPart(), assembly);
  EXPECT_EQ(bolt->GetRep()->GetFather(), assembly->GetRep()) << "the bolt is drawn with its assembly";
  EXPECT_EQ(assembly->GetRep()->GetFather(), viewpoint_.GetScene());
  // The bolt's representation hangs below the assembly's, so this count includes it.
  EXPECT_EQ(Count(assembly->GetRep()).total, 1);
  // With 1 triangle under the assembly, the scene's 2 leave 1 outside it. A bolt hung below both
  // the scene and its assembly would be drawn twice and raise this total.
  EXPECT_EQ(Count(viewpoint_.GetScene()).total, 2) << "each part drawn once";
  // The cast is unchecked: it relies on the first child of a part's representation being its
  // surface.
  auto* surface = static_cast<VUNSurfacicRep*>(bolt->GetRep()->GetChildren().front());
  // Three floats per vertex, so 9 floats are one triangle's corners. Indices 0 and 3 below are the
  // x of the first and of the second corner, and the assembly's placement is already in those
  // stored values.
  ASSERT_EQ(surface->Vertices().size(), 9u);
  EXPECT_FLOAT_EQ(surface->Vertices()[0], 10.0f) << "moved by the assembly's translation";
  EXPECT_FLOAT_EQ(surface->Vertices()[3], 11.0f);
}

TEST_F(ModelReaderTest, ATriangleMeshIsDrawnAsStripsOnlyWhereTheyAreShorter) {
  // A strip of 20 triangles along a band: stripified into one strip of 22 indices.
  std::string band;
  // Eleven pairs of vertices, 22 in all. OBJ numbers vertices from 1, so the odd numbers lie on y
  // = 0 and the even ones on y = 1.
  for (int i = 0; i <= 10; ++i) band += "v " + std::to_string(i) + " 0 0\nv " + std::to_string(i) + " 1 0\n";
  for (int i = 0; i < 10; ++i) {
    // The corners of square i. For i = 0 they are 1, 2, 3 and 4, giving the faces 1 3 2 and 2 3 4,
    // both counter-clockwise; for i = 9 the last corner is 22, the last vertex written.
    const int a = 2 * i + 1, b = a + 1, c = a + 2, d = a + 3;
    band += "f " + std::to_string(a) + " " + std::to_string(c) + " " + std::to_string(b) + "\n";
    band += "f " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d) + "\n";
  }
  std::string error;
  ASSERT_TRUE(Read(band, "obj", error)) << error;
  auto* surface = static_cast<VUNSurfacicRep*>(viewpoint_.GetParts()[0]->GetRep()->GetChildren().front());
  // The list and the strips are separate buffers; an empty list shows that no triangle was left
  // out of the strips.
  EXPECT_TRUE(surface->Triangles().indices.empty());
  // As a list, 20 triangles take 20 * 3 = 60 indices; one strip takes 20 + 2 = 22.
  EXPECT_LT(surface->Strips().indices.size(), 60u) << "shorter than the list of 20 triangles";
  EXPECT_GE(Count(surface).total, 20);

  // Triangles sharing no edge stay a list: strips would not be shorter.
  VUNRef<VUN3DViewer> other = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
  // Two strips of one triangle each would take 3 + 3 = 6 indices, just as many as the list, so the
  // list is kept.
  const std::string apart = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 0 0\nv 6 0 0\nv 5 1 0\nf 1 2 3\nf 4 5 6\n";
  ASSERT_TRUE(VUNModelReader::ReadMemory(apart.data(), apart.size(), "obj", "apart",
                                         *other->GetMain3DViewpoint(), error))
      << error;
  const Counts counts = Count(other->GetMain3DViewpoint()->GetScene());
  EXPECT_EQ(counts.total, 2);
  EXPECT_EQ(counts.list, 2);
  EXPECT_EQ(counts.strips, 0);
}

// A triangle by its corners' positions, turned so that the smallest corner comes first: the
// same triangle with the same winding gives the same key.
using Corner = std::vector<float>;
using Oriented = std::vector<Corner>;
Oriented Key(Corner a, Corner b, Corner c) {
  Oriented t{std::move(a), std::move(b), std::move(c)};
  // Rotating keeps the cyclic order, and with it the winding, which sorting the corners would
  // lose. Corners compare by x, then y, then z: (1,0,0), (0,1,0), (0,0,0) becomes (0,0,0),
  // (1,0,0), (0,1,0), while the reversed triangle gets another key.
  std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
  return t;
}

// The triangles a surface draws, each with its winding: the list's, and the strips' with
// every odd triangle turned back.
std::vector<Oriented> Drawn(const VUNSurfacicRep& surface) {
  const std::vector<float>& v = surface.Vertices();
  // Copies the three floats of vertex i. Working with positions rather than indices keeps the
  // comparison valid even if the reader numbers the vertices differently from the file.
  auto corner = [&](std::uint32_t i) { return Corner(v.begin() + 3 * i, v.begin() + 3 * i + 3); };
  std::vector<Oriented> drawn;
  const auto& list = surface.Triangles().indices;
  // Written as t + 2 < size, not t < size - 2, because the size is unsigned and the subtraction
  // would wrap around for an empty list.
  for (std::size_t t = 0; t + 2 < list.size(); t += 3)
    drawn.push_back(Key(corner(list[t]), corner(list[t + 1]), corner(list[t + 2])));
  const VUNSurfacicRep::FaceBuffer& strips = surface.Strips();
  // Strip s runs from offsets[s] up to, but not including, offsets[s + 1], so there is one offset
  // more than there are strips. With no offsets at all the loop does not run.
  for (std::size_t s = 0; s + 1 < strips.offsets.size(); ++s)
    for (std::uint32_t k = strips.offsets[s]; k + 2 < strips.offsets[s + 1]; ++k) {
      const std::uint32_t a = strips.indices[k], b = strips.indices[k + 1], c = strips.indices[k + 2];
      // Two equal indices are how a turn or a join inside a strip would show up. It is reported as
      // a failure and skipped, so the remaining triangles are still compared.
      if (a == b || b == c || a == c) {
        ADD_FAILURE() << "a strip holds a triangle of no area";
        continue;
      }
      // In a strip 0 1 2 3 the second triangle, 1 2 3, runs the other way round and is taken as 2
      // 1 3. Parity is counted from the strip's own start, since a strip may begin at an odd
      // offset in the shared index buffer.
      drawn.push_back((k - strips.offsets[s]) % 2 ? Key(corner(b), corner(a), corner(c))
                                                  : Key(corner(a), corner(b), corner(c)));
    }
  // Sorted so that the order of drawing does not matter. Duplicates stay in, so a triangle drawn
  // twice still makes the comparison fail.
  std::sort(drawn.begin(), drawn.end());
  return drawn;
}

// Strips hold exactly the model's triangles, each once and with the winding of its face: no
// turn of a strip is drawn or counted as a triangle.
TEST_F(ModelReaderTest, StripsHoldTheModelsTrianglesWithTheirWindingAndNoTurn) {
  // Sizes from a single square (2 triangles) up to 25 by 25 (1250 triangles).
  for (const int n : {1, 3, 8, 25}) {
    SCOPED_TRACE(n);
    std::string grid;
    std::vector<Oriented> faces;
    for (int y = 0; y <= n; ++y)
      for (int x = 0; x <= n; ++x) grid += "v " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    auto at = [&](int x, int y) { return Corner{float(x), float(y), 0.0f}; };
    // The OBJ number of a grid point, matching the row by row order in which the vertices were
    // written: for n = 3, point (2, 1) is 1 * 4 + 2 + 1 = 7.
    auto index = [&](int x, int y) { return std::to_string(y * (n + 1) + x + 1); };
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Both diagonals, so that strips turn.
        if ((x + y) % 2) {
          // Odd squares are cut from (x, y) to (x + 1, y + 1), even ones along the other diagonal.
          // Each face is written to the file and recorded in faces with the same corner order, so
          // the two must be changed together.
          grid += "f " + index(x, y) + " " + index(x + 1, y) + " " + index(x + 1, y + 1) + "\n";
          grid += "f " + index(x, y) + " " + index(x + 1, y + 1) + " " + index(x, y + 1) + "\n";
          faces.push_back(Key(at(x, y), at(x + 1, y), at(x + 1, y + 1)));
          faces.push_back(Key(at(x, y), at(x + 1, y + 1), at(x, y + 1)));
        } else {
          grid += "f " + index(x, y) + " " + index(x + 1, y) + " " + index(x, y + 1) + "\n";
          grid += "f " + index(x + 1, y) + " " + index(x + 1, y + 1) + " " + index(x, y + 1) + "\n";
          faces.push_back(Key(at(x, y), at(x + 1, y), at(x, y + 1)));
          faces.push_back(Key(at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)));
        }
      }
    std::sort(faces.begin(), faces.end());
    VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
    std::string error;
    ASSERT_TRUE(VUNModelReader::ReadMemory(grid.data(), grid.size(), "obj", "grid",
                                           *viewer->GetMain3DViewpoint(), error))
        << error;
    auto* surface = static_cast<VUNSurfacicRep*>(
        viewer->GetMain3DViewpoint()->GetParts()[0]->GetRep()->GetChildren().front());
    // Exact comparison of floats works here because the coordinates are small whole numbers.
    EXPECT_EQ(Drawn(*surface), faces);
    // Drawn looks only at the list and the strips. Two triangles per square in the drawn total
    // also rules out extra ones from fans.
    EXPECT_EQ(Count(viewer->GetMain3DViewpoint()->GetScene()).total, 2 * n * n);
    // The single square of n = 1 is left out: no strip is demanded for its two triangles.
    if (n > 1) {
      EXPECT_GT(Count(viewer->GetMain3DViewpoint()->GetScene()).strips, 0);
    }
  }
}

TEST_F(ModelReaderTest, FilesThatGiveNoModelAreRefusedWithAReason) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vun-model-reader-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The numbers in the reasons follow from the contents: short.ply announces 3 vertices and 100000
  // faces, 100003 elements, with four lines after its header; in damaged.ply the bad element line
  // is the fifth.
  const struct {
    const char* name;
    std::string content;
    const char* reason;  // a fragment of the reason
  } cases[] = {
      {"short.ply",
       "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
       "element face 100000\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 "
       "2\n",
       "announces 100003 elements, the file holds only 4 lines for them"},
      {"damaged.ply",
       "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nelement perty list uchar\nend_header\n",
       "line 5 of the PLY header is malformed"},
      {"endless.ply", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\n",
       "has no end (end_header)"},
      {"empty.obj", "", "empty"},
      {"text.ply", "this is no model at all\n", ""},
      {"lines.obj", "v 0 0 0\nv 1 0 0\nl 1 2\n", ""},
      {"truncated.stl", std::string("solid x\n  facet normal 0 0 1\n    outer loop\n      vertex 0 0"), ""},
      {"binary.stl", std::string(84, '\0'), ""},
  };
  std::string error;
  // Gives the scene one part beforehand, so that the checks below can tell a scene left alone from
  // one that was emptied or added to.
  ASSERT_TRUE(VUNModelReader::ReadFile(Model("wedge.stl"), viewpoint_, error));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = folder / c.name;
    // The stream is a temporary, destroyed at the end of this statement, so the content is flushed
    // and the file closed before the reader opens it.
    std::ofstream(path, std::ios::binary) << c.content;
    // Cleared so that a reason left from the previous case cannot satisfy the checks.
    error.clear();
    EXPECT_FALSE(VUNModelReader::ReadFile(path, viewpoint_, error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(viewpoint_.GetParts().size(), 1u) << "the scene keeps what it had";
  }
  // The same refusals for a model held in memory.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("in memory: ") + c.name);
    error.clear();
    EXPECT_FALSE(Read(c.content, "", error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(viewpoint_.GetParts().size(), 1u);
  }
  error.clear();
  EXPECT_FALSE(VUNModelReader::ReadFile(folder / "missing.obj", viewpoint_, error));
  EXPECT_EQ(error, "no such file");
  // The folder exists but is a directory, which must be told apart from a missing path.
  EXPECT_FALSE(VUNModelReader::ReadFile(folder, viewpoint_, error));
  EXPECT_EQ(error, "not a regular file");
  std::filesystem::remove_all(folder);
}

// Odd and hostile files the import library refuses: the reason says in words what the file
// is not, never in the library's own terms (its structure members, importers, log prefixes).
TEST_F(ModelReaderTest, RefusalsOfTheImportLibrarySayWhatTheFileIsNotInPlainWords) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vun-model-reader-words-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string notAModel = "not a model this program reads: ";
  // Reasons are compared whole here. Points or lines without a face differ from a file with no
  // mesh at all, and outside.obj has a face naming vertices 2 and 3 where only one is defined.
  const struct {
    const char* name;
    std::string content;
    std::string reason;  // the whole reason
  } cases[] = {
      {"points.obj", "v 0 0 0\nv 1 0 0\n", notAModel + "the model holds no face (only points or lines)"},
      {"comments.obj", "# nothing but a comment\n", notAModel + "the file holds no mesh"},
      {"lines.obj", "v 0 0 0\nv 1 0 0\nl 1 2\n",
       notAModel + "the model holds no face (only points or lines)"},
      {"nomesh.gltf", R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],"nodes":[{}]})",
       notAModel + "the file holds no mesh"},
      {"outside.obj", "o a\nv 0 0 0\nf 1 2 3\n",
       notAModel + "the file's data do not fit together (an index or a count beyond what the file holds)"},
      {"magic.ply", "this is no model at all\n",
       notAModel + "the file is damaged or not in the form its name says"},
      {"unknown.xyz1", std::string("\x01\x02\x03 no known format\n"),
       notAModel + "no reader of this program takes this kind of file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = folder / c.name;
    std::ofstream(path, std::ios::binary) << c.content;
    std::string error;
    EXPECT_FALSE(VUNModelReader::ReadFile(path, viewpoint_, error));
    EXPECT_EQ(error, c.reason);
    // The same words for the model held in memory, its kind given by the extension.
    error.clear();
    // The extension comes with its dot, so substr(1) turns ".obj" into "obj". The temporary string
    // lives until the call returns, which keeps the c_str pointer valid.
    EXPECT_FALSE(Read(c.content, path.extension().string().substr(1).c_str(), error));
    EXPECT_EQ(error, c.reason);
  }
  // Whatever the import library refuses, its own words stay out of the reason.
  const std::string odd[] = {
      "this is no model at all\n",
      "solid x\n  facet normal 0 0 1\n    outer loop\n      vertex 0 0",
      "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nend_header\n0\n",
      R"({"asset":{"version":"2.0"},"meshes":[{"primitives":[{"attributes":{"POSITION":7}}]}]})",
      "o a\nv 0 0 0\nf 1 2 3\n",
  };
  const char* extensions[] = {"obj", "ply", "stl", "gltf", "off", "dae"};
  // Each of the 5 contents is tried under each of the 6 extensions, 30 files, so most formats meet
  // text written for another one.
  for (const std::string& content : odd)
    for (const char* extension : extensions) {
      SCOPED_TRACE(std::string(extension) + ": " + content);
      const std::filesystem::path path = folder / (std::string("odd.") + extension);
      std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
      std::string error;
      // A pairing that happens to be readable has no reason to inspect; parts it adds to the scene
      // do no harm, as nothing below counts them.
      if (VUNModelReader::ReadFile(path, viewpoint_, error)) continue;
      for (const char* library : {"aiScene", "aiMesh", "Validation failed", "::", "Importer", "Assimp",
                                  "ERROR", "DeadlyImport", "std::"})
        EXPECT_EQ(error.find(library), std::string::npos) << error;
    }
  std::filesystem::remove_all(folder);
}

// The inputs kept from fuzzing the reader: each is read in a child process, and either gives
// parts or is refused with a reason, the scene left empty.
const std::filesystem::path kCorpus =
    std::filesystem::path(VUN_SOURCE_DIR) / "tests" / "kernel" / "model-corpus";

// Lists bare file names, not paths, since they serve as test parameters. The error code makes a
// folder that cannot be opened give an empty list instead of an exception.
std::vector<std::string> CorpusFiles() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus, ec))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  // Directory iteration has no specified order; sorting keeps the order of the tests stable.
  std::sort(names.begin(), names.end());
  return names;
}

class ModelCorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ModelCorpusTest, ReadWithoutACrash) {
  const std::filesystem::path path = kCorpus / GetParam();
  // The statement runs in a child process, so a crash fails this one input and the other tests go
  // on. The exit status carries the verdict: 0 only for a read with parts and no error, or a
  // refusal with a reason and no parts.
  EXPECT_EXIT(
      {
        VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
        VUN3DViewpoint& viewpoint = *viewer->GetMain3DViewpoint();
        std::string error;
        const bool read = VUNModelReader::ReadFile(path, viewpoint, error);
        const bool consistent = read ? error.empty() && !viewpoint.GetParts().empty()
                                     : !error.empty() && viewpoint.GetParts().empty();
        std::exit(consistent ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, ModelCorpusTest, ::testing::ValuesIn(CorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "a-b.obj" becomes "a_b_obj". Names must stay unique after
                           // this: files differing only in punctuation would collide. The cast to
                           // unsigned char is needed because isalnum is undefined for negative
                           // values.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
