/*
 * Defines the Navigation editor's factory and its interface through registration macros, and binds
 * the editor and the factory to their interfaces, so that the editor can be created by name.
 */
#include "VUNNavigationToolsEditorFactory.h"

#include "VUNEditorFactoryHelpers.h"
#include "VUNINavigationToolsEditorFactory.h"
#include "VUNModuleRegistrations.h"
#include "VUNNavigationToolsEditor.h"

// The string is the one name that Support accepts.
VUN_IMPLEMENT_EDITOR_FACTORY(VUNNavigationToolsEditorFactory, "VUNNavigationToolsEditor",
                             &VUNNewEditor<VUNNavigationToolsEditor>)

// The factory interface, and the editor and its factory bound to their interfaces.
VUN_FACTORY_INTERFACE(VUNINavigationToolsEditorFactory,
                      {0x19831BB8, 0x78D2, 0x11D4, {0x94, 0x7A, 0x00, 0x04, 0xAC, 0x96, 0x2F, 0x9A}})
VUN_EDITOR_FACTORY_BINDINGS(VUNNavigationToolsEditor, VUNNavigationToolsEditorFactory,
                            VUNINavigationToolsEditorFactory)
