// vunhost run gives the model reader a time limit per file (VUNSceneReadSeconds): a file the
// reader is still busy with when it runs out stops the run with exit status 2 and a message
// naming the file, as a file that cannot be read does.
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

}  // namespace
