#include "VUNNavigationToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"
#include "VUNNavigationToolsEditor.h"

VUN_IMPLEMENT_EDITOR_FACTORY(VUNNavigationToolsEditorFactory, "VUNNavigationToolsEditor",
                             &VUNNewEditor<VUNNavigationToolsEditor>)
