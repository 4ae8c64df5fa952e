// The OBJ reader gives the scene Assimp's import gives (the same parts and names, the vertices
// joined alike in the same order, positions within a float's last place where the two read a
// number differently, lists, strips and fans), and leaves to Assimp every file it would not
// read as Assimp does, which then refuses the bad ones in its usual words.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "VUN3DBagRep.h"
#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNModelImport.h"
#include "VUNModelImportTestEntries.h"
#include "VUNModelReader.h"
#include "VUNModelScene.h"
#include "VUNScenePart.h"
#include "VUNTrianglesCountRender.h"

namespace {
const VUNModelImportEntries& Entries() {
  return VUNTestImportEntries();
}

// A grid of n by n squares, two triangles each, the vertices given row by row.
std::string Grid(int n, const char* name = nullptr) {
  std::string text = name ? std::string("o ") + name + "\n" : "";
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x)
      text += "v " + std::to_string(x) + " " + std::to_string(y) + " " +
              std::to_string(0.25 * ((x * y) % 3)) + "\n";
  auto at = [&](int x, int y) { return std::to_string(y * (n + 1) + x + 1); };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      text += "f " + at(x, y) + " " + at(x + 1, y) + " " + at(x + 1, y + 1) + "\n";
      text += "f " + at(x, y) + " " + at(x + 1, y + 1) + " " + at(x, y + 1) + "\n";
    }
  return text;
}

const std::string kTriangle = "v 0 0 0\nv 1 0 0\nv 1 1 0\n";
const std::string kSquare = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

struct Case {
  const char* name;
  std::string text;
  bool objReader;  // read by the OBJ reader, else left to Assimp
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

std::vector<Case> Cases() {
  // Polygons on lines of some 1.2 KiB and 12 KiB, a comment of 2 MiB.
  std::string polygon = kTriangle + "f", longPolygon = kTriangle + "f";
  for (int i = 0; i < 600; ++i) polygon += " " + std::to_string(i % 3 + 1);
  for (int i = 0; i < 6000; ++i) longPolygon += " " + std::to_string(i % 3 + 1);
  polygon += "\n";
  longPolygon += "\n";
  const std::string longComment = kTriangle + "# " + std::string(2 << 20, 'x') + "\nf 1 2 3\n";
  // Objects that each take a few of many vertices, in other orders, and one that takes most.
  std::string shared = Grid(8);
  for (int k = 0; k < 20; ++k)
    shared += "o piece" + std::to_string(k) + "\nf " + std::to_string(k + 1) + " " + std::to_string(k + 3) +
              " " + std::to_string(40 - k) + "\nf -1 " + std::to_string(k + 1) + " -3\n";
  shared += "o most\n" + Grid(8).substr(Grid(8).find("\nf ") + 1);
  return {
      // Read by the OBJ reader.
      {"ObjectsSharingTheVerticesInOtherOrders", shared, true},
      {"GridMadeIntoStripsAcrossChunks", Grid(200), true},
      {"TrianglesPolygonsAndARepeatedCorner",
       kSquare + "v 2 2 2\nv 3 0 1\nf 1 2 3\nf 1 2 3 4\nf 2 5 6 3 1\nf 1 1 2\nf 4 3 5\n", true},
      {"SamePositionsByOtherNumbersAndMinusZero",
       kTriangle + "v -0 0 0\nv 1 1 0\nf 1 2 3\nf 4 2 5\nf 5 4 1\n", true},
      {"NegativeIndicesCountFromTheLastVertexSoFar",
       kTriangle + "f -1 -2 -3\nv 0 1 0\nf -1 -2 -4\nf -4 1 -1\n", true},
      {"TextureCoordinatesJoinWithinTolerance",
       kTriangle +
           "vt 0 0\nvt 1 0\nvt 0 0 0\nvt 0.000001 0\nf 1/1 2/2 3/1\nf 1/3 2/1 3/4\nf 1/2/ 2/2/ 3/3/\n",
       true},
      {"NormalsJoinWithinToleranceTakingTheLatest",
       kTriangle +
           "vn 0 0 0\nvn 0 0 0.000016\nvn 0 0 0.000008\nvn 0 0 1\nf 1//1 2//1 3//1\nf 1//2 2//1 3//1\n"
           "f 1//3 2//3 3//4\nf -3//-1 -2//-2 -1//-3\n",
       true},
      {"AllThreeIndicesAndFormsMixedInOneObject",
       kSquare + "vt 0 0\nvt 1 1\nvn 0 0 1\nf 1 2 3\nf 1/1/1 2/2/1 3/1/1 4/2/1\nf 1 3 4\nf 1//1 3//1 4//1\n"
                 "f 1/1 3/1 4/2\n",
       true},
      {"ObjectsAndGroupsNamedByTheirWholeLines",
       kSquare + "f 1 2 3\no Big Box\nf -1 -2 -3\ng grp  one two \nf 3 2 1\no  spaced  out \nf 1 2 4\ng  "
                 "trailing \nf 2 3 4\ns 1\nf 1 3 2\no unused\n"
                 "g last\nf 1 2 3 4\ns off\n",
       true},
      {"CrlfCommentsBlankLinesAndBlanksBetweenWords",
       "# a comment\r\nv 0 0 0\r\nv  1   0\t0  \r\n\r\nv 1 1 0\r\no Lid\r\n#\r\nf  1\t2 3 \r\ng two "
       "words\r\nf 3 2 1",
       true},
      {"NumbersWrittenEveryWay",
       "v +1 -2.5e-3 0.5\nv 5. 1E2 -0.0\nv 0.1 0.3 3.14159265358979\nv 123456.789 1.0000001 -7\n"
       "v 0.30000001192092896 1e-30 -1e30\nf 1 2 3\nf 3 4 5\n",
       true},
      {"ThreeTextureCoordinates", kTriangle + "vt 0 0 1\nvt 0 0 0\nf 1/1 2/2 3/1\nf 1/2 2/2 3/2\n", true},
      {"FacesBeforeAndAfterAnEmptyObject", kTriangle + "f 1 2 3\no empty\no full\nf 3 2 1\n", true},
      // Left to Assimp.
      {"AMaterialBeforeEachObjectsFaces",
       "mtllib none.mtl\n" + kTriangle +
           "usemtl red\nf 1 2 3\no a\nusemtl red\nf 1 2 3\no b\ns 0\nusemtl blue\n"
           "usemtl green\nf 3 2 1\ng c\nf 2 3 1\n",
       true},
      {"AMaterialAfterAnObjectsFirstFace", kTriangle + "usemtl red\nf 1 2 3\nusemtl blue\nf 3 2 1\n", false},
      {"TheSameMaterialAgainAfterAFace", kTriangle + "o a\nusemtl red\nf 1 2 3\nusemtl red\nf 3 2 1\n",
       false},
      {"Lines", kTriangle + "f 1 2 3\nl 1 2\n", false},
      {"Points", kTriangle + "f 1 2 3\np 1\n", false},
      {"NothingButPoints", kTriangle, false},
      {"NothingButAComment", "# nothing\n", false},
      {"AContinuedLine", kTriangle + "f 1 2 \\\n 3\n", false},
      {"ALineStartingWithABlank", " " + kTriangle + "f 1 2 3\n", false},
      {"ACommentAfterAFace", kTriangle + "f 1 2 3 # c\n", false},
      {"ZeroIndex", kTriangle + "f 1 2 0\n", false},
      {"IndexBeyondTheVertices", kTriangle + "f 1 2 4\n", false},
      {"NegativeIndexBeforeTheFirstVertex", kTriangle + "f 1 2 -4\n", false},
      {"IndexOfAVertexGivenFurtherOn", kTriangle + "f 1 2 4\nv 0 1 0\n", false},
      {"HugeIndex", kTriangle + "f 1 2 99999999999999999999999\n", false},
      {"TextureIndexWithoutTextureCoordinates", kTriangle + "f 1/1 2/1 3/1\n", false},
      {"NormalIndexBeyondTheNormals", kTriangle + "vn 0 0 1\nf 1//1 2//2 3//1\n", false},
      {"AFaceOfTwoCorners", kTriangle + "f 1 2\n", false},
      {"CutShortInAFace", kTriangle + "f 1 2", false},
      {"CutShortInAVertex", kTriangle + "v 1 2", false},
      {"NotANumber", "v 0 0 0\nv 1 x 0\nv 1 1 0\nf 1 2 3\n", false},
      {"NotFinite", kTriangle + "v nan 0 0\nv inf 0 0\nf 4 5 1\n", false},
      {"AWeight", "v 1 0 0 1\nv 1 1 0 1\nv 1 1 1 1\nf 1 2 3\n", false},
      {"Colours", "v 0 0 0 1 0 0\nv 1 0 0 0 1 0\nv 1 1 0 0 0 1\nf 1 2 3\n", false},
      {"AnObjectNamedTwice", kTriangle + "o a\nf 1 2 3\no b\nf 3 2 1\no a\nf 1 3 2\n", false},
      {"AGroupNamedTwice", kTriangle + "g a\nf 1 2 3\ng b\nf 3 2 1\ng a\nf 1 3 2\n", false},
      {"NamesOfTheSameFirstWord", kTriangle + "o a b\nf 1 2 3\no a c\nf 3 2 1\n", false},
      {"AGroupWithoutAName", kTriangle + "g\nf 1 2 3\n", false},
      {"ANameOfNearlyOneKiB", kTriangle + "o " + std::string(990, 'n') + "\nf 1 2 3\n", true},
      {"ANameBeyondOneKiB", kTriangle + "o " + std::string(1500, 'n') + "\nf 1 2 3\n", false},
      {"ANameHoldingAZero", kTriangle + "o a" + std::string(1, '\0') + "b\nf 1 2 3\n", false},
      {"AnObjectNamedAfterTheDefault", kTriangle + "f 1 2 3\no defaultobject\nf 3 2 1\n", false},
      {"APolygonOnALongLine", polygon, true},
      {"APolygonOnALineOfManyKiB", longPolygon, false},
      {"ACommentLongerThanTheReadersChunk", longComment, true},
      {"ANumberStartingWithItsPoint", "v 0 0 .5\nv 1 0 0\nv 1 1 0\nf 1 2 3\n", false},
  };
}

// Within the last place of a float: the two read decimal numbers each their own way.
bool Near(float a, float b) {
  return a == b || std::nextafter(a, b) == b || (std::isnan(a) && std::isnan(b));
}

void ExpectSameScene(const VUNModelScene& read, const VUNModelScene& assimp) {
  VUNExpectSameScene(read, assimp, Near);
}

class ObjReaderTest : public ::testing::TestWithParam<Case> {};

TEST_P(ObjReaderTest, GivesWhatAssimpGivesFromMemoryAndFromAFile) {
  const Case& c = GetParam();
  VUNModelScene assimp;
  std::string assimpError;
  const bool assimpRead = Entries().readMemoryWithAssimp(c.text.data(), c.text.size(), "obj", false, "model",
                                                         assimp, assimpError);
  {
    VUNModelScene read;
    EXPECT_EQ(Entries().readObjMemory(c.text.data(), c.text.size(), read), c.objReader);
    if (c.objReader) ExpectSameScene(read, assimp);
    EXPECT_EQ(read.parts.empty(), !c.objReader);
  }
  {
    VUNModelScene read;
    std::string error;
    EXPECT_EQ(Entries().readMemory(c.text.data(), c.text.size(), "obj", false, "model", read, error),
              assimpRead);
    EXPECT_EQ(error, assimpError);
    ExpectSameScene(read, assimp);
  }
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / (std::string("vun-obj-") + c.name + ".obj");
  std::ofstream(file, std::ios::binary) << c.text;
  // A file's unnamed parts are named after it, with its extension.
  VUNModelScene assimpFile;
  Entries().readMemoryWithAssimp(c.text.data(), c.text.size(), "obj", false, "model.obj", assimpFile,
                                 assimpError);
  VUNModelScene read;
  std::string error;
  EXPECT_EQ(Entries().readFile(file.c_str(), false, "model.obj", read, error), assimpRead);
  EXPECT_EQ(error, assimpError);
  ExpectSameScene(read, assimpFile);
  std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Files, ObjReaderTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

// Through the model reader, in its child under its bounds: the parts and the triangles drawn.
TEST(ObjModelReaderTest, TheReaderDrawsEveryTriangleOfEachObject) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vun-obj-grids-" + std::to_string(getpid()) + ".obj");
  std::ofstream(file, std::ios::binary) << Grid(40, "First Grid") << "o second\nf 1 2 3 4\n";
  VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
  VUN3DViewpoint& viewpoint = *viewer->GetMain3DViewpoint();
  std::string error;
  ASSERT_TRUE(VUNModelReader::ReadFile(file, viewpoint, error)) << error;
  std::filesystem::remove(file);
  std::vector<std::string> names;
  for (VUNScenePart* part : viewpoint.GetParts()) names.push_back(part->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"First Grid", "second"}));
  VUNTrianglesCountRender render(nullptr);
  viewpoint.GetScene()->Draw(&render, 1);
  int counts[6];
  float areas[2];
  render.GetSceneSizeData(counts, areas);
  EXPECT_EQ(counts[0], 2 * 40 * 40 + 2);
  EXPECT_GT(counts[2], 0) << "a grid is drawn with strips";
}
}  // namespace

namespace {
// The reader of its own is bounded as Assimp is: a file that its checks can map under the
// memory limit (some 33 MB) but of more positions than the limit holds is refused for it,
// and the scene is left as it was.
TEST(ObjModelReaderTest, AFileBeyondTheMemoryLimitIsRefused) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("vun-obj-beyond-the-limit-" + std::to_string(getpid()) + ".obj");
  {
    std::ofstream out(file, std::ios::binary);
    std::string chunk;
    for (int i = 0; i < 1000; ++i) chunk += "v " + std::to_string(i) + " 1 2\n";
    for (int i = 0; i < 3500; ++i) out << chunk;
    out << "f 1 2 3\n";
  }
  VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
  VUN3DViewpoint& viewpoint = *viewer->GetMain3DViewpoint();
  VUNReaderLimits limits;
  limits.memoryBytes = std::uint64_t{VUNModelReader::kMinMemoryMiB} << 20;
  limits.stackBytes = std::size_t{1} << 20;
  std::string error;
  EXPECT_FALSE(VUNModelReader::ReadFile(file, viewpoint, error, limits));
  EXPECT_EQ(error.rfind("the reader ran out of memory", 0), 0u) << error;
  EXPECT_TRUE(viewpoint.GetParts().empty());
  // Under the usual limit it is a model of one triangle.
  limits.memoryBytes = VUNReaderLimits().memoryBytes;
  EXPECT_TRUE(VUNModelReader::ReadFile(file, viewpoint, error, limits)) << error;
  EXPECT_EQ(viewpoint.GetParts().size(), 1u);
  std::filesystem::remove(file);
}
}  // namespace
