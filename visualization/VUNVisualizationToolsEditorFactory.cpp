/*
 * Ties the Visualization options editor to its factory by macros alone: the factory makes a new
 * editor under the string name given here, and the remaining macros define the factory's interface
 * identifier and bind both classes to their interfaces.
 */
#include "VUNVisualizationToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"
#include "VUNIVisualizationToolsEditorFactory.h"
#include "VUNModuleRegistrations.h"
#include "VUNVisualizationToolsEditor.h"

VUN_IMPLEMENT_EDITOR_FACTORY(VUNVisualizationToolsEditorFactory, "VUNVisualizationToolsEditor",
                             &VUNNewEditor<VUNVisualizationToolsEditor>)

// The factory interface, and the editor and its factory bound to their interfaces.
VUN_FACTORY_INTERFACE(VUNIVisualizationToolsEditorFactory,
                      {0x961D2146, 0x78D2, 0x11D4, {0x94, 0x7A, 0x00, 0x04, 0xAC, 0x96, 0x2F, 0x9A}})
VUN_EDITOR_FACTORY_BINDINGS(VUNVisualizationToolsEditor, VUNVisualizationToolsEditorFactory,
                            VUNIVisualizationToolsEditorFactory)
