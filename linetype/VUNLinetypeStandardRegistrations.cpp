// The standards editor's line type page and its factory, bound to the interfaces through
// which the host's standards editor reaches them.
#include "VUNIStandardUserEditorFactory.h"
#include "VUNIStandardUserFrame.h"
#include "VUNLinetypeToolsFrame.h"
#include "VUNModuleRegistrations.h"
#include "VUNStdLinetypeEditorFactory.h"

namespace {
// Forwards the interface call to the factory behind the tie and adapts the type of the returned
// page.
template <class Interface, class Factory>
class StandardEditorFactoryTie final : public VUNTie<Interface> {
 public:
  using VUNTie<Interface>::VUNTie;
  HRESULT CreateStandardEditor(VUNLineTypeStandard* standard, VUNDialog* parent,
                               VUNDlgFrame** frame) override {
    if (!frame) return Impl()->CreateStandardEditor(standard, parent, nullptr);
    // A VUNLinetypeToolsFrame** does not convert to a VUNDlgFrame**, so a local pointer receives
    // the page and is converted on assignment. It starts as null, so a call that fails without
    // setting it hands null to the caller.
    VUNLinetypeToolsFrame* page = nullptr;
    const HRESULT hr = Impl()->CreateStandardEditor(standard, parent, &page);
    *frame = page;
    return hr;
  }

 private:
  // The cast is unchecked: Factory must be the class that the binding below names for this tie.
  Factory* Impl() { return static_cast<Factory*>(Tie_StackCtx::Run(this->tie_)); }
};

template <class Interface, class Frame>
class StandardUserFrameTie final : public VUNTie<Interface> {
 public:
  using VUNTie<Interface>::VUNTie;
  HRESULT SaveToStandard() override { return Impl()->SaveToStandard(); }

 private:
  Frame* Impl() { return static_cast<Frame*>(Tie_StackCtx::Run(this->tie_)); }
};
}  // namespace

VUN_BINDING(VUNStdLinetypeEditorFactory, VUNIStandardUserEditorFactory, StandardEditorFactoryTie)
VUN_BINDING(VUNLinetypeToolsFrame, VUNIStandardUserFrame, StandardUserFrameTie)
