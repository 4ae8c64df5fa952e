#include "VUNNavigationToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"

// Builds no editor until VUNNavigationToolsEditor exists; then its create function is
// &VUNNewEditor<VUNNavigationToolsEditor>.
VUN_IMPLEMENT_EDITOR_FACTORY(VUNNavigationToolsEditorFactory, "VUNNavigationToolsEditor", nullptr)
