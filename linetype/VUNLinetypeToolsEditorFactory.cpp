#include "VUNLinetypeToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"
#include "VUNILinetypeToolsEditorFactory.h"
#include "VUNLinetypeToolsEditor.h"
#include "VUNModuleRegistrations.h"

VUN_IMPLEMENT_EDITOR_FACTORY(VUNLinetypeToolsEditorFactory, "VUNLinetypeToolsEditor",
                             &VUNNewEditor<VUNLinetypeToolsEditor>)

// The factory interface, and the editor and its factory bound to their interfaces.
VUN_FACTORY_INTERFACE(VUNILinetypeToolsEditorFactory,
                      {0x3B9BB0EC, 0x5A9B, 0x11D5, {0x80, 0x72, 0x00, 0x10, 0x83, 0xFF, 0x51, 0x4B}})
VUN_EDITOR_FACTORY_BINDINGS(VUNLinetypeToolsEditor, VUNLinetypeToolsEditorFactory,
                            VUNILinetypeToolsEditorFactory)
