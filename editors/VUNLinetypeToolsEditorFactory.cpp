#include "VUNLinetypeToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"

// Builds no editor until VUNLinetypeToolsEditor exists; then its create function is
// &VUNNewEditor<VUNLinetypeToolsEditor>.
VUN_IMPLEMENT_EDITOR_FACTORY(VUNLinetypeToolsEditorFactory, "VUNLinetypeToolsEditor", nullptr)
