#include "VUNPerfoToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"

// Builds no editor until VUNPerfoToolsEditor exists; then its create function is
// &VUNNewEditor<VUNPerfoToolsEditor>.
VUN_IMPLEMENT_EDITOR_FACTORY(VUNPerfoToolsEditorFactory, "VUNPerfoToolsEditor", nullptr)
