#include "VUNVisualizationToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"
#include "VUNVisualizationToolsEditor.h"

VUN_IMPLEMENT_EDITOR_FACTORY(VUNVisualizationToolsEditorFactory, "VUNVisualizationToolsEditor",
                             &VUNNewEditor<VUNVisualizationToolsEditor>)
