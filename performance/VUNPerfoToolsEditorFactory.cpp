#include "VUNPerfoToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"
#include "VUNIPerfoToolsEditorFactory.h"
#include "VUNModuleRegistrations.h"
#include "VUNPerfoToolsEditor.h"

VUN_IMPLEMENT_EDITOR_FACTORY(VUNPerfoToolsEditorFactory, "VUNPerfoToolsEditor",
                             &VUNNewEditor<VUNPerfoToolsEditor>)

// The factory interface, and the editor and its factory bound to their interfaces.
VUN_FACTORY_INTERFACE(VUNIPerfoToolsEditorFactory,
                      {0x85B294B7, 0x38D9, 0x0000, {0x02, 0x80, 0x03, 0x0B, 0xF0, 0x00, 0x00, 0x00}})
VUN_EDITOR_FACTORY_BINDINGS(VUNPerfoToolsEditor, VUNPerfoToolsEditorFactory, VUNIPerfoToolsEditorFactory)
