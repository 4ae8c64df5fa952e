// A host session for the module's commands: a 3D window current, parts built by hand with
// exact face counts, and the commands created by name through the host's command dictionary.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "VUN3DBagRep.h"
#include "VUN3DViewpoint.h"
#include "VUNCSO.h"
#include "VUNCommand.h"
#include "VUNCommandCreation.h"
#include "VUNDictionary.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNPathElement.h"
#include "VUNScenePart.h"
#include "VUNSession.h"
#include "VUNSurfacicRep.h"
#include "VUNViewer.h"

class VUNCommandsTest : public ::testing::Test {
 protected:
  VUN3DViewpoint& Viewpoint() {
    return *session_.Layout().GetCurrentWindow()->GetViewer()->GetMain3DViewpoint();
  }

  // A part of `list` listed triangles, strips and fans of the given index counts.
  VUNScenePart* AddPart(const char* name, int list, const std::vector<int>& strips = {},
                        const std::vector<int>& fans = {}) {
    auto* surface = new VUNSurfacicRep;
    surface->Triangles().indices.assign(static_cast<std::size_t>(list) * 3, 0);
    for (int n : strips)
      surface->AddStrip(std::vector<std::uint32_t>(static_cast<std::size_t>(n), 0).data(), n);
    for (int n : fans) surface->AddFan(std::vector<std::uint32_t>(static_cast<std::size_t>(n), 0).data(), n);
    auto* bag = new VUN3DBagRep;
    bag->AddChild(surface);
    return Viewpoint().AddPart(name, bag, nullptr);
  }

  // Puts `objects`, as one path element, into the current editor's selection.
  void Select(const std::vector<VUNBaseUnknown*>& objects) {
    auto path = VUNRef<VUNPathElement>::Adopt(new VUNPathElement(objects));
    session_.Editor().GetCSO()->AddElement(path.get());
  }

  // Creates the command `name` through the dictionary; null when it is not there.
  VUNCommand* Create(const char* name) {
    VUNCommandCreateFunction create = VUNDictionary::FindCommand(name);
    return create ? dynamic_cast<VUNCommand*>(create()) : nullptr;
  }

  VUNSession session_;
};
