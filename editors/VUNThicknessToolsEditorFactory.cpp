#include "VUNThicknessToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"

// Builds no editor until VUNThicknessToolsEditor exists; then its create function is
// &VUNNewEditor<VUNThicknessToolsEditor>.
VUN_IMPLEMENT_EDITOR_FACTORY(VUNThicknessToolsEditorFactory, "VUNThicknessToolsEditor", nullptr)
