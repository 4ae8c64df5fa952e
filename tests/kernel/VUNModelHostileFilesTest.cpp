// Model files made to hurt their reader: each is read the way every caller reads (in the
// reader's child process) and refused with a reason naming what is wrong, quickly, the caller
// alive and its scene untouched; and good models read through the child exactly as the
// reader gives them in the caller's own process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "VUN3DBagRep.h"
#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNEnv.h"
#include "VUNModelFileChecks.h"
#include "VUNModelReader.h"
#include "VUNScenePart.h"
#include "VUNSurfacicRep.h"

namespace {

namespace fs = std::filesystem;

// Each group of three bytes becomes 24 bits in `n`, cut into four 6-bit digits. Bytes past the end
// count as zero and their digits become '='. The single byte 0x41 gives n = 0x410000, digits 16
// and 16, so "QQ==". The triangle's 36 bytes give 48 digits and no padding.
std::string Base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to unsigned char matters where char is signed: a byte of 0x80 or more would turn
    // negative and spill ones into the bits of its neighbours.
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

// One triangle's positions: three vertices of three floats.
std::string TriangleBytes() {
  // The floats are copied in the host's own byte order. glTF and the PLY header below both promise
  // little-endian data, so these files are well formed on a little-endian host.
  const float xyz[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  return std::string(reinterpret_cast<const char*>(xyz), sizeof xyz);
}

// A glTF 2 file drawing a triangle with mesh 0, the nodes given as the JSON of the array's
// items; `buffer` is the JSON of the one buffer (a data URI of the triangle by default).
std::string Gltf(const std::string& nodes, const std::string& buffer = "") {
  // Scene 0 has node 0 as its only root, so `nodes` must start with the node everything else hangs
  // from. The accessor takes 3 vertices of 12 bytes, the 36 the view covers. A caller's own
  // `buffer` changes only the declared length and source, and the view stays at 36 bytes.
  const std::string data =
      "{\"byteLength\":36,\"uri\":\"data:application/octet-stream;base64," + Base64(TriangleBytes()) + "\"}";
  return "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],\"nodes\":[" + nodes +
         "],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0}}]}],"
         "\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":3,\"type\":\"VEC3\","
         "\"min\":[0,0,0],\"max\":[1,1,0]}],\"bufferViews\":[{\"buffer\":0,\"byteLength\":36}],"
         "\"buffers\":[" +
         (buffer.empty() ? data : buffer) + "]}";
}

// Nodes 0..count-1, node i listing the next one `listings` times; the last draws the mesh.
std::string NodeChain(int count, int listings) {
  std::string nodes;
  for (int i = 0; i < count; ++i) {
    if (i > 0) nodes += ',';
    if (i + 1 == count) {
      nodes += "{\"mesh\":0}";
      continue;
    }
    // Listing the next node twice doubles the visits at each level while the file stays small.
    // With 40 nodes and 2 listings, node 39 is reached by 2^39 paths, so a reader that expands the
    // graph into a tree would never get through it.
    nodes += "{\"children\":[";
    for (int k = 0; k < listings; ++k) nodes += (k ? "," : "") + std::to_string(i + 1);
    nodes += "]}";
  }
  return nodes;
}

// Shifting the value out byte by byte gives little-endian bytes on any host, as .glb, PLY and STL
// all want them.
std::string Little32(std::uint32_t value) {
  std::string out;
  for (int b = 0; b < 4; ++b) out += static_cast<char>((value >> (8 * b)) & 0xFF);
  return out;
}

// A .glb file: the header, a JSON chunk and a binary chunk.
std::string Glb(const std::string& json, const std::string& binary) {
  // The format wants chunks to end on a multiple of four bytes, and JSON is padded with spaces
  // since they leave its meaning alone. The binary chunk is written as given, so the caller passes
  // a multiple of four, such as the triangle's 36.
  std::string padded = json;
  while (padded.size() % 4) padded += ' ';
  std::string body = Little32(static_cast<std::uint32_t>(padded.size())) + "JSON" + padded;
  // The explicit length keeps the zero byte that ends the chunk's type. Built from the bare
  // literal, the string would stop after three characters and shift all that follows.
  body += Little32(static_cast<std::uint32_t>(binary.size())) + std::string("BIN\0", 4) + binary;
  // The total length counts the 12 bytes of the header itself as well as both chunks with their
  // 8-byte headers.
  return "glTF" + Little32(2) + Little32(static_cast<std::uint32_t>(12 + body.size())) + body;
}

// A binary PLY of a triangle, its body cut to `keep` bytes of the 36 + 13 it needs.
std::string CutPly(std::size_t keep, unsigned char listCount = 3) {
  // The body is 36 bytes of vertices, 1 of list count and 12 of indices, 49 in all. Keeping 20
  // ends inside the second vertex (bytes 12 to 23), and keeping 36 ends just before the list
  // count. Keeping 49 with a list count of 200 promises 800 bytes of indices where 12 remain.
  std::string body = TriangleBytes();
  body += static_cast<char>(listCount);
  for (std::uint32_t index : {0u, 1u, 2u}) body += Little32(index);
  return "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
         "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n" +
         body.substr(0, keep);
}

// Models go in a subfolder of the test's own temporary folder, so a case can put a file one level
// up, outside the model's folder, and still have it removed at the end. GoogleTest builds a new
// fixture for each test, so each starts with a new viewer.
class ModelHostileFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vun-hostile-XXXXXX").string();
    // mkdtemp writes the folder's final name over the X's, which is why the pattern is a
    // modifiable string.
    root_ = ::mkdtemp(pattern.data());
    folder_ = root_ / "models";
    fs::create_directories(folder_);
  }
  // remove_all deletes a symbolic link itself and does not follow it, so the link to /dev/zero
  // made by one case goes without its target being touched.
  void TearDown() override { fs::remove_all(root_); }

 public:
  // The stream is a temporary that is flushed and closed at the end of its statement, so the file
  // is complete when the path is returned. This and Sparse are public because the cases' lambdas
  // call them through a reference to the base fixture, where protected access is refused even
  // inside a derived test.
  fs::path Write(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // A sparse file of `size` bytes that begins with `head`.
  fs::path Sparse(const fs::path& path, const std::string& head, off_t size) {
    // Only `head` is written. The later ftruncate extends the file with zeros that take no disk
    // blocks where the file system supports holes, so a gigabyte costs almost nothing to make.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    EXPECT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
    return path;
  }

 protected:
  fs::path root_, folder_;
  // Declared before `viewpoint_`, which is initialised from it and refers to a viewpoint reached
  // through it. Swapping the two would read the viewer before it exists.
  VUNRef<VUN3DViewer> viewer_ = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
  VUN3DViewpoint& viewpoint_ = *viewer_->GetMain3DViewpoint();
};

struct HostileCase {
  const char* name;
  // Makes the file in the test's folder (and what it needs beside it); returns its path.
  std::function<fs::path(ModelHostileFilesTest&, const fs::path& folder)> make;
  // Looked for anywhere in the error, so a case can leave out the wording around it. It must be
  // specific enough that a refusal for some other cause does not match.
  const char* reason;  // a fragment of the refusal
};

class ModelHostileFilesTable : public ModelHostileFilesTest {
 protected:
  // The cases of one table share a folder and a viewpoint. File names must therefore differ within
  // a table, and a part left behind by one case would also fail the emptiness check of those after
  // it.
  void Expect(const std::vector<HostileCase>& cases) {
    for (const HostileCase& c : cases) {
      SCOPED_TRACE(c.name);
      const fs::path file = c.make(*this, folder_);
      std::string error;
      // Taken after the file is made, so that writing a large file does not count against the
      // reader.
      const auto start = std::chrono::steady_clock::now();
      EXPECT_FALSE(VUNModelReader::ReadFile(file, viewpoint_, error));
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      EXPECT_TRUE(viewpoint_.GetParts().empty()) << "the scene keeps what it had";
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "no hang";
    }
  }
};

TEST_F(ModelHostileFilesTable, GltfNodeGraphsAndJsonBeyondTheBoundsAreRefused) {
  Expect({
      {"a chain of 20,000 nodes",
       [](auto& t, const fs::path& d) { return t.Write(d / "chain.gltf", Gltf(NodeChain(20000, 1))); },
       "the glTF node graph is deeper than 1024 levels"},
      {"JSON nested a million deep",
       [](auto& t, const fs::path& d) {
         // The brackets balance and "extras" may hold any JSON, so depth is the only thing wrong
         // with the file. A parser that recurses for each bracket would need a million frames of
         // stack.
         return t.Write(d / "nested.gltf", "{\"asset\":{\"version\":\"2.0\"},\"extras\":" +
                                               std::string(1000000, '[') + std::string(1000000, ']') + "}");
       },
       "the glTF JSON is nested deeper than 128 levels"},
      {"each node listing the next twice",
       [](auto& t, const fs::path& d) { return t.Write(d / "doubling.gltf", Gltf(NodeChain(40, 2))); },
       "the glTF node graph expands to more than 1048576 nodes"},
      {"a node below itself",
       [](auto& t, const fs::path& d) {
         // Node 0 leads to 1, 1 to 2, and 2 back to 1. The loop does not pass through the root, so
         // comparing nodes with the root alone would miss it.
         return t.Write(d / "loop.gltf",
                        Gltf("{\"children\":[1]},{\"children\":[2]},{\"children\":[1],\"mesh\":0}"));
       },
       "the glTF node graph loops: node 1 is below itself"},
      {"a mesh drawn a million times over, a hundred times too many triangles",
       [](auto& t, const fs::path& d) {
         // Node 0 lists nodes 1 to 1000, each drawing the one mesh. At 150003 vertices, or 50001
         // triangles, that makes 50,001,000 triangles in all, just over the bound of 50,000,000,
         // though no single mesh comes near it.
         std::string nodes = "{\"children\":[";
         for (int i = 1; i <= 1000; ++i) nodes += (i > 1 ? "," : "") + std::to_string(i);
         nodes += "]}";
         for (int i = 1; i <= 1000; ++i) nodes += ",{\"mesh\":0}";
         std::string json = Gltf(nodes);
         // The text occurs once, in the sole accessor. The buffer keeps its 36 bytes, so the
         // expected reason also requires the triangle bound to be reported ahead of the missing
         // data.
         const std::string count = "\"count\":3,";
         json.replace(json.find(count), count.size(), "\"count\":150003,");
         return t.Write(d / "instanced.gltf", json);
       },
       "the glTF nodes draw more than 50000000 triangles"},
  });
}

TEST_F(ModelHostileFilesTable, LengthsBeyondTheFileAreRefused) {
  Expect({
      {"a 22-byte .glb declaring a chunk of 4 GB",
       [](auto& t, const fs::path& d) {
         // The file is a 12-byte header, an 8-byte chunk header and the 2 bytes "{}". Its total of
         // 22 is true, so only the chunk's length is wrong. Adding that length to an offset in 32
         // bits would wrap round and seem to fit.
         return t.Write(d / "chunk.glb",
                        "glTF" + Little32(2) + Little32(22) + Little32(0xFFFFFFFF) + "JSON{}");
       },
       "the .glb file declares a chunk of 4294967295 bytes at byte 12, the file holds only 2 after it"},
      {"a .glb header declaring more than the file",
       [](auto& t, const fs::path& d) {
         // Here the chunk's length of 2 is right and the header's total is the false one, the
         // reverse of the case before.
         return t.Write(d / "header.glb", "glTF" + Little32(2) + Little32(1u << 30) + Little32(2) + "JSON{}");
       },
       "the .glb header declares 1073741824 bytes, the file holds only 22"},
      {"a .glb buffer longer than its binary chunk",
       [](auto& t, const fs::path& d) {
         // A buffer without a uri means the file's binary chunk. The view asks for only 36 bytes
         // and fits, so the refusal must come from comparing the buffer's own length.
         return t.Write(d / "short.glb", Glb(Gltf("{\"mesh\":0}", "{\"byteLength\":1000}"), TriangleBytes()));
       },
       "buffer 0 declares 1000 bytes, the .glb binary chunk holds only 36"},
      {"a buffer longer than its file",
       [](auto& t, const fs::path& d) {
         // The buffer's file has to exist with its 36 bytes, or the reason would be a missing
         // file. The declared 5000000000 does not fit in 32 bits: cut down it would be reported as
         // 705032704.
         t.Write(d / "small.bin", TriangleBytes());
         return t.Write(d / "long.gltf",
                        Gltf("{\"mesh\":0}", "{\"byteLength\":5000000000,\"uri\":\"small.bin\"}"));
       },
       "buffer 0 declares 5000000000 bytes, small.bin holds only 36"},
      {"a buffer longer than its data URI",
       [](auto& t, const fs::path& d) {
         return t.Write(d / "data.gltf",
                        Gltf("{\"mesh\":0}", "{\"byteLength\":4000000000,\"uri\":\"data:;base64," +
                                                 Base64(TriangleBytes()) + "\"}"));
       },
       "buffer 0 declares 4000000000 bytes, its data URI holds only 36"},
      {"a binary PLY cut before a face's list count",
       [](auto& t, const fs::path& d) { return t.Write(d / "cut.ply", CutPly(36)); },
       "the binary PLY body ends inside face 1 of 1"},
      {"a binary PLY whose list count runs past the end",
       [](auto& t, const fs::path& d) { return t.Write(d / "count.ply", CutPly(49, 200)); },
       "the binary PLY body ends inside face 1 of 1"},
      {"a binary PLY cut inside the vertices",
       [](auto& t, const fs::path& d) { return t.Write(d / "vertices.ply", CutPly(20)); },
       "the binary PLY body ends inside vertex 2 of 3"},
  });
}

TEST_F(ModelHostileFilesTable, ReferencesToAnythingButRegularFilesBesideTheModelAreRefused) {
  // Opening a FIFO for reading blocks until something opens it for writing, and nothing here does.
  // The file's type must be checked before it is opened, or the read would wait until its time
  // limit.
  auto fifo = [](const fs::path& path) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
  };
  const std::string triangleObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  Expect({
      {"an OBJ whose mtllib is a FIFO",
       [&](auto& t, const fs::path& d) {
         fifo(d / "pipe.mtl");
         return t.Write(d / "fifo.obj", "mtllib pipe.mtl\n" + triangleObj);
       },
       "mtllib pipe.mtl is not a regular file"},
      {"an OBJ whose fallback material file is a FIFO",
       [&](auto& t, const fs::path& d) {
         // The named library is missing on purpose, so that the reader turns to the file with the
         // model's own name and the extension .mtl. That is why the FIFO must be called
         // fallback.mtl beside fallback.obj.
         fifo(d / "fallback.mtl");
         return t.Write(d / "fallback.obj", "mtllib missing.mtl\n" + triangleObj);
       },
       "the material file fallback.mtl is not a regular file"},
      {"an OBJ whose mtllib leaves the folder",
       [&](auto& t, const fs::path& d) {
         // The target exists, so it is refused for where it lies and not for being absent. The
         // blanks before `mtllib` make sure an indented statement is checked too.
         t.Write(d.parent_path() / "outside.mtl", "newmtl x\n");
         return t.Write(d / "up.obj", "  mtllib ../outside.mtl\n" + triangleObj);
       },
       "mtllib ../outside.mtl is outside the model's folder"},
      {"an OBJ whose mtllib is a folder",
       [&](auto& t, const fs::path& d) {
         fs::create_directories(d / "sub");
         return t.Write(d / "folder.obj", "mtllib sub\n" + triangleObj);
       },
       "mtllib sub is not a regular file"},
      {"a glTF buffer that is a FIFO",
       [&](auto& t, const fs::path& d) {
         fifo(d / "pipe.bin");
         return t.Write(d / "fifo.gltf", Gltf("{\"mesh\":0}", "{\"byteLength\":36,\"uri\":\"pipe.bin\"}"));
       },
       "the uri pipe.bin is not a regular file"},
      {"a glTF buffer that is a device",
       [](auto& t, const fs::path& d) {
         return t.Write(d / "device.gltf", Gltf("{\"mesh\":0}", "{\"byteLength\":36,\"uri\":\"/dev/zero\"}"));
       },
       "the uri /dev/zero is outside the model's folder"},
      {"a glTF buffer linked to a device",
       [](auto& t, const fs::path& d) {
         // By its name the link lies in the model's folder. Only resolving it shows that it leads
         // out, hence the same reason as for the device's own path.
         fs::create_symlink("/dev/zero", d / "zero.bin");
         return t.Write(d / "link.gltf", Gltf("{\"mesh\":0}", "{\"byteLength\":36,\"uri\":\"zero.bin\"}"));
       },
       "the uri zero.bin is outside the model's folder"},
      {"a glTF image leaving the folder, percent-encoded",
       [](auto& t, const fs::path& d) {
         // The uri decodes to sub/../../secret.png, which climbs from sub past the model's folder
         // to a file that exists. A check made before decoding %2F would see one odd file name
         // with no folders in it.
         t.Write(d.parent_path() / "secret.png", "png");
         std::string json = Gltf("{\"mesh\":0}");
         // Inserted before the closing brace of the whole document, which makes "images" a
         // top-level member.
         json.insert(json.size() - 1, ",\"images\":[{\"uri\":\"sub%2F..%2F..%2Fsecret.png\"}]");
         fs::create_directories(d / "sub");
         return t.Write(d / "image.gltf", json);
       },
       "the uri sub/../../secret.png is outside the model's folder"},
      {"a glTF buffer by a URL",
       [](auto& t, const fs::path& d) {
         return t.Write(d / "url.gltf",
                        Gltf("{\"mesh\":0}", "{\"byteLength\":36,\"uri\":\"file:///dev/zero\"}"));
       },
       "the uri file:///dev/zero is no file beside the model"},
  });
}

TEST_F(ModelHostileFilesTable, FilesThatPassTheChecksButNeedMoreThanTheMemoryLimitAreRefused) {
  constexpr off_t kGigabyte = off_t{1} << 30;
  Expect({
      {"a sparse STL of 1 GB",
       [&](auto& t, const fs::path& d) {
         // A binary STL is 80 bytes of header, 4 of count and 50 for each triangle. The division
         // gives 21474834 triangles and so a file of 1073741784 bytes. Count and size agree
         // exactly, which leaves memory as the only ground for refusal.
         const std::uint32_t triangles = static_cast<std::uint32_t>((kGigabyte - 84) / 50);
         return t.Sparse(d / "big.stl", std::string(80, ' ') + Little32(triangles),
                         84 + off_t{triangles} * 50);
       },
       "the reader ran out of memory (more than 1024 MiB, VUNModelReadMemory)"},
      {"a glTF whose buffer is a sparse file of 1 GB",
       [&](auto& t, const fs::path& d) {
         // The declared 1073741824 bytes are exactly the file's size, so the length check passes.
         // The view needs just the first 36, but holding the whole buffer takes more than the
         // limit.
         t.Sparse(d / "big.bin", TriangleBytes(), kGigabyte);
         return t.Write(d / "big.gltf",
                        Gltf("{\"mesh\":0}", "{\"byteLength\":1073741824,\"uri\":\"big.bin\"}"));
       },
       "the reader ran out of memory"},
  });
}

TEST_F(ModelHostileFilesTest, ModelsHeldInMemoryGetTheSameChecksAndLimits) {
  const struct {
    const char* name;
    std::string content;
    // Left empty where the content shows its own format by how it begins. An OBJ has no such mark,
    // so its case must name the format.
    const char* hint;
    const char* reason;
  } cases[] = {
      {"doubling nodes", Gltf(NodeChain(40, 2)), "", "expands to more than 1048576 nodes"},
      {"deep JSON", "{\"a\":" + std::string(200, '[') + std::string(200, ']') + "}", "gltf",
       "nested deeper than 128 levels"},
      {"a 4 GB chunk", "glTF" + Little32(2) + Little32(22) + Little32(0xFFFFFFFF) + "JSON{}", "",
       "declares a chunk of 4294967295 bytes"},
      {"a cut PLY", CutPly(36), "", "the binary PLY body ends inside face 1 of 1"},
      {"an OBJ naming a device", "mtllib /dev/zero\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "obj",
       "mtllib /dev/zero is outside the model's folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(
        VUNModelReader::ReadMemory(c.content.data(), c.content.size(), c.hint, "memory", viewpoint_, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(viewpoint_.GetParts().empty());
  }
}

TEST_F(ModelHostileFilesTest, TheLimitsComeFromTheEnvironmentAndAreEnforcedForEveryCaller) {
  const fs::path chain = Write(folder_ / "chain.gltf", Gltf(NodeChain(1000, 1)));
  std::string error;
  {
    // The setting lasts until the end of the enclosing block. Each changed setting in this test
    // has a scope of its own, so that the last read runs under the limits the test started with.
    VUNScopedEnv seconds("VUNSceneReadSeconds", "0.000001");
    EXPECT_FALSE(VUNModelReader::ReadFile(chain, viewpoint_, error));
    EXPECT_EQ(error, "the reader did not finish within 1e-06 s (VUNSceneReadSeconds)");
  }
  // A malformed or out-of-range setting makes the read fail and is not quietly replaced by the
  // default. The memory values cover a fraction, a number too small and a word.
  for (const auto& [name, value] :
       std::vector<std::pair<const char*, const char*>>{{"VUNSceneReadSeconds", "abc"},
                                                        {"VUNSceneReadSeconds", "0"},
                                                        {"VUNModelReadMemory", "12.5"},
                                                        {"VUNModelReadMemory", "1"},
                                                        {"VUNModelReadMemory", "much"}}) {
    SCOPED_TRACE(std::string(name) + "=" + value);
    VUNScopedEnv setting(name, value);
    EXPECT_FALSE(VUNModelReader::ReadFile(chain, viewpoint_, error));
    // rfind with position 0 can match only at the very start, so the message must open with the
    // setting and the value as given. What follows "is not a" may differ between the two settings.
    EXPECT_EQ(error.rfind(std::string(name) + "=" + value + " is not a", 0), 0u) << error;
  }
  {
    // A tighter memory limit refuses what the default one reads.
    const fs::path grid = folder_ / "grid.stl";
    // Two million triangles take 100,000,084 bytes, about 95 MiB: more than the 64 MiB set here,
    // but far below the usual 1024.
    Sparse(grid, std::string(80, ' ') + Little32(2'000'000), 84 + off_t{2'000'000} * 50);
    VUNScopedEnv memory("VUNModelReadMemory", "64");
    EXPECT_FALSE(VUNModelReader::ReadFile(grid, viewpoint_, error));
    EXPECT_EQ(error, "the reader ran out of memory (more than 64 MiB, VUNModelReadMemory)");
  }
  // A chain of a thousand nodes is within the bounds: 999 parts around one triangle.
  ASSERT_TRUE(VUNModelReader::ReadFile(chain, viewpoint_, error)) << error;
  // The exact count also shows that none of the refused reads above left a part behind, since they
  // all used this viewpoint.
  EXPECT_EQ(viewpoint_.GetParts().size(), 999u);
}

TEST(ModelFileChecksTest, TheBoundsLeaveRoomForLargeRealModels) {
  // Ten million triangles, once, and a million triangles drawn by each of twenty nodes.
  const fs::path folder = fs::temp_directory_path();
  // Holds only what counting triangles needs: no buffers and no component types, as Check is
  // called directly and nothing is loaded. The primitive is indexed, so its triangles are
  // `indices` / 3, whatever the number of vertices.
  auto json = [](std::uint64_t indices, int instances) {
    std::string nodes;
    for (int i = 0; i < instances; ++i) nodes += std::string(i ? "," : "") + "{\"mesh\":0}";
    std::string roots;
    for (int i = 0; i < instances; ++i) roots += (i ? "," : "") + std::to_string(i);
    return "{\"scenes\":[{\"nodes\":[" + roots + "]}],\"nodes\":[" + nodes +
           "],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0},\"indices\":1}]}],"
           "\"accessors\":[{\"count\":5000000},{\"count\":" +
           std::to_string(indices) + "}]}";
  };
  std::string error;
  EXPECT_TRUE(VUNModelFileChecks::Check(json(30'000'000, 1), "gltf", folder, {}, error)) << error;
  EXPECT_TRUE(VUNModelFileChecks::Check(json(3'000'000, 20), "gltf", folder, {}, error)) << error;
  // A million triangles from each of 60 root nodes make 60 million. No root passes the bound
  // alone, so the excess shows only in the sum over the scene, and the message speaks of scenes
  // where the one-root case above speaks of nodes.
  EXPECT_FALSE(VUNModelFileChecks::Check(json(3'000'000, 60), "gltf", folder, {}, error));
  EXPECT_EQ(error, "the glTF scenes draw more than 50000000 triangles");
  // Real nesting: a thousand levels of nodes, and JSON as deep as the bound.
  EXPECT_TRUE(VUNModelFileChecks::Check(Gltf(NodeChain(1024, 1)), "gltf", folder, {}, error)) << error;
  // The object is one level and the arrays are 127, together the 128 allowed. The last check wraps
  // this in another object and array, which makes 130.
  const std::string deep = "{\"extras\":" + std::string(127, '[') + std::string(127, ']') + "}";
  EXPECT_TRUE(VUNModelFileChecks::Check(deep, "gltf", folder, {}, error)) << error;
  EXPECT_FALSE(VUNModelFileChecks::Check("{\"extras\":[" + deep + "]}", "gltf", folder, {}, error));
}

// What a scene holds, as text, to compare two reads of one model.
std::string Dump(const VUN3DViewpoint& viewpoint) {
  std::ostringstream out;
  const std::vector<VUNScenePart*> parts = viewpoint.GetParts();
  for (VUNScenePart* part : parts) {
    // Fathers are written as positions in the list, since pointers would differ between two
    // viewers holding the same scene. A part whose father is not in the list gets the list's size.
    const auto father = std::find(parts.begin(), parts.end(), part->GetFatherPart());
    out << "part " << part->GetName() << " father " << (father - parts.begin()) << '\n';
    // The cast is unchecked: it relies on the reader giving each part a bag as its representation.
    // Children that are not surfaces are left out of the text.
    for (VUN3DRep* rep : static_cast<VUN3DBagRep*>(part->GetRep())->GetChildren()) {
      auto* surface = dynamic_cast<VUNSurfacicRep*>(rep);
      if (!surface) continue;
      out << " vertices";
      for (float v : surface->Vertices()) out << ' ' << v;
      for (const auto* buffer : {&surface->Triangles(), &surface->Strips(), &surface->Fans()}) {
        out << "\n indices";
        for (std::uint32_t i : buffer->indices) out << ' ' << i;
        out << " offsets";
        for (std::uint32_t i : buffer->offsets) out << ' ' << i;
      }
      out << '\n';
    }
  }
  return out.str();
}

TEST(ModelReadInAChildTest, GoodModelsReadExactlyAsInTheCallersProcess) {
  for (const char* name : {"parts.obj", "wedge.stl", "pentagon.ply", "assembly.gltf"}) {
    SCOPED_TRACE(name);
    const fs::path file = fs::path(VUN_SOURCE_DIR) / "resources/models" / name;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    VUNRef<VUN3DViewer> child = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
    VUNRef<VUN3DViewer> here = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
    std::string error;
    ASSERT_TRUE(VUNModelReader::ReadFile(file, *child->GetMain3DViewpoint(), error)) << error;
    // The format hint is the extension without its dot. Passing the file's own name lets parts
    // that have none be named the same way in both reads, as the dump compares names too.
    ASSERT_TRUE(VUNModelReader::ReadMemoryInThisProcess(
        bytes.data(), bytes.size(), file.extension().c_str() + 1, name, *here->GetMain3DViewpoint(), error))
        << error;
    const std::string dump = Dump(*child->GetMain3DViewpoint());
    // Two scenes without any surface would also compare equal, so this makes sure there is
    // geometry to compare.
    EXPECT_NE(dump.find("vertices"), std::string::npos);
    EXPECT_EQ(dump, Dump(*here->GetMain3DViewpoint()));
  }
}

}  // namespace
