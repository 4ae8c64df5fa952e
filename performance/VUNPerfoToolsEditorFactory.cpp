#include "VUNPerfoToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"
#include "VUNPerfoToolsEditor.h"

VUN_IMPLEMENT_EDITOR_FACTORY(VUNPerfoToolsEditorFactory, "VUNPerfoToolsEditor",
                             &VUNNewEditor<VUNPerfoToolsEditor>)
