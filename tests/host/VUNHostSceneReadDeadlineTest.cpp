// vunhost run gives the model reader a time limit per file (VUNSceneReadSeconds): a file the
// reader is still busy with when it runs out stops the run with exit status 2 and a message
// naming the file, as a file that cannot be read does; so does a file made to hurt the reader.
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "VUNHostRunTest.h"

namespace {

class HostSceneReadDeadlineTest : public VUNHostRunTest {
 protected:
  // A grid of 2 x 99 x 99 triangles: far more than a millisecond of reading.
  std::string Grid() {
    const std::filesystem::path path = root_ / "grid.obj";
    std::ofstream out(path);
    const int n = 100;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) out << "v " << i << ' ' << j << ' ' << (i * j) % 7 << '\n';
    for (int i = 0; i + 1 < n; ++i)
      for (int j = 0; j + 1 < n; ++j) {
        const int a = i * n + j + 1;
        out << "f " << a << ' ' << a + 1 << ' ' << a + n << "\nf " << a + 1 << ' ' << a + n + 1 << ' '
            << a + n << '\n';
      }
    return path.string();
  }
};

TEST_F(HostSceneReadDeadlineTest, AFileStillBeingReadWhenTheTimeRunsOutStopsTheRun) {
  const std::string grid = Grid();
  const VUNHostRun late =
      Host("run VUNCmdTrianglesCount --scene '" + grid + "'", "VUNSceneReadSeconds=0.000001");
  EXPECT_EQ(late.status, 2);
  EXPECT_EQ(Lines(late.err, "cannot read the scene " + grid + ": the reader did not finish within 1e-06 s"),
            1)
      << late.err;
  EXPECT_EQ(Lines(late.out, "Total triangles"), 0) << late.out;

  const VUNHostRun inTime =
      Host("run VUNCmdTrianglesCount --scene '" + grid + "'", "VUNSceneReadSeconds=600");
  ASSERT_EQ(inTime.status, 0) << inTime.err;
  EXPECT_EQ(Lines(inTime.out, "Total triangles"), 1) << inTime.out;

  for (const char* bad : {"0", "-1", "abc", "1e9"}) {
    const VUNHostRun r = Host("run VUNCmdGauge", std::string("VUNSceneReadSeconds=") + bad);
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_EQ(Lines(r.err, "is not a number of seconds above 0"), 1) << bad << "\n" << r.err;
  }
}

// Files that would crash, hang or exhaust the reader stop the run the same way, each with the
// reason, and vunhost itself ends normally.
TEST_F(HostSceneReadDeadlineTest, AFileMadeToHurtTheReaderStopsTheRunWithTheReason) {
  std::string nodes;
  for (int i = 0; i < 40; ++i)
    nodes += (i ? "," : "") + std::string("{\"children\":[") + std::to_string(i + 1) + "," +
             std::to_string(i + 1) + "]}";
  const std::filesystem::path doubling = root_ / "doubling.gltf";
  std::ofstream(doubling) << "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[" << nodes << ",{}]}";
  const std::filesystem::path fifo = root_ / "pipe.mtl", obj = root_ / "fifo.obj";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(obj) << "mtllib pipe.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  const struct {
    std::filesystem::path file;
    const char* reason;
  } cases[] = {
      {doubling, "the glTF node graph expands to more than 1048576 nodes"},
      {obj, "mtllib pipe.mtl is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    const VUNHostRun r = Host("run VUNCmdTrianglesCount --scene '" + c.file.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.err, {("cannot read the scene " + c.file.string() + ": ").c_str(), c.reason}), 1)
        << r.err;
  }
}

}  // namespace
