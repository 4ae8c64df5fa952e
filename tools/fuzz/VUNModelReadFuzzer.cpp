// libFuzzer target: one input is a model file of any format the reader recognises by its
// content (OBJ, STL, PLY...). The reader either adds parts whose faces all index vertices
// the surface has, or refuses the input with a reason and leaves the scene empty.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "VUN3DBagRep.h"
#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNModelReader.h"
#include "VUNScenePart.h"
#include "VUNSurfacicRep.h"

namespace {
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

void CheckBuffer(const VUNSurfacicRep::FaceBuffer& buffer, std::size_t vertices, bool list) {
  for (std::uint32_t index : buffer.indices) Check(index < vertices, "an index past the vertices");
  if (list) {
    Check(buffer.indices.size() % 3 == 0, "a list of broken triangles");
    return;
  }
  if (buffer.offsets.empty()) return Check(buffer.indices.empty(), "indices without offsets");
  Check(buffer.offsets.front() == 0 && buffer.offsets.back() == buffer.indices.size(),
        "offsets off the indices");
  for (std::size_t i = 0; i + 1 < buffer.offsets.size(); ++i)
    Check(buffer.offsets[i + 1] >= buffer.offsets[i] + 3, "a strip or fan of fewer than three indices");
}

void CheckRep(VUN3DRep* rep) {
  if (auto* bag = dynamic_cast<VUN3DBagRep*>(rep)) {
    for (VUN3DRep* child : bag->GetChildren()) CheckRep(child);
    return;
  }
  auto* surface = dynamic_cast<VUNSurfacicRep*>(rep);
  Check(surface != nullptr, "a representation of an unknown kind");
  const std::size_t vertices = surface->Vertices().size() / 3;
  CheckBuffer(surface->Triangles(), vertices, true);
  CheckBuffer(surface->Strips(), vertices, false);
  CheckBuffer(surface->Fans(), vertices, false);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
  VUN3DViewpoint& viewpoint = *viewer->GetMain3DViewpoint();
  std::string error;
  if (VUNModelReader::ReadMemoryInThisProcess(data, size, "", "fuzz", viewpoint, error)) {
    Check(error.empty(), "a model read with a reason");
    Check(!viewpoint.GetParts().empty(), "a model without parts");
    CheckRep(viewpoint.GetScene());
  } else {
    Check(!error.empty(), "a refusal without a reason");
    Check(viewpoint.GetParts().empty() && viewpoint.GetScene()->GetChildCount() == 0,
          "a refusal that added parts");
  }
  return 0;
}
