#include "VUNLinetypeToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"
#include "VUNLinetypeToolsEditor.h"

VUN_IMPLEMENT_EDITOR_FACTORY(VUNLinetypeToolsEditorFactory, "VUNLinetypeToolsEditor",
                             &VUNNewEditor<VUNLinetypeToolsEditor>)
