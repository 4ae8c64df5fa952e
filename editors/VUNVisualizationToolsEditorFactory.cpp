#include "VUNVisualizationToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"

// Builds no editor until VUNVisualizationToolsEditor exists; then its create function is
// &VUNNewEditor<VUNVisualizationToolsEditor>.
VUN_IMPLEMENT_EDITOR_FACTORY(VUNVisualizationToolsEditorFactory, "VUNVisualizationToolsEditor", nullptr)
