/*
 * Generates a factory through macros that pair the editor's class name with a function creating a
 * new editor; the bindings then tie editor and factory to the interface whose identifier is
 * declared between the two.
 */
#include "VUNThicknessToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"
#include "VUNIThicknessToolsEditorFactory.h"
#include "VUNModuleRegistrations.h"
#include "VUNThicknessToolsEditor.h"

VUN_IMPLEMENT_EDITOR_FACTORY(VUNThicknessToolsEditorFactory, "VUNThicknessToolsEditor",
                             &VUNNewEditor<VUNThicknessToolsEditor>)

// The factory interface, and the editor and its factory bound to their interfaces.
VUN_FACTORY_INTERFACE(VUNIThicknessToolsEditorFactory,
                      {0x90671459, 0xB896, 0x0000, {0x02, 0x80, 0x03, 0x0A, 0x75, 0x00, 0x00, 0x00}})
VUN_EDITOR_FACTORY_BINDINGS(VUNThicknessToolsEditor, VUNThicknessToolsEditorFactory,
                            VUNIThicknessToolsEditorFactory)
