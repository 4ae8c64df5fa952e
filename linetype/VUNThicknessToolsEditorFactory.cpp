#include "VUNThicknessToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"
#include "VUNThicknessToolsEditor.h"

VUN_IMPLEMENT_EDITOR_FACTORY(VUNThicknessToolsEditorFactory, "VUNThicknessToolsEditor",
                             &VUNNewEditor<VUNThicknessToolsEditor>)
