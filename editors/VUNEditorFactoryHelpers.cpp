#include "VUNEditorFactoryHelpers.h"

#include "VUNBaseUnknown.h"
#include "VUNExtensionAdapter.h"
#include "VUNMetaClass.h"
#include "VUNUserSettingsManager.h"

unsigned char VUNEditorFactorySupport(const VUNUnicodeString& name, const char* editorClassName) {
  return name == editorClassName ? 1 : 0;
}

VUNBaseUnknown* VUNEditorFactoryCreate(VUNEditorCreateFunction createEditor,
                                       const VUNUnicodeString& interfaceName) {
  if (!createEditor) return nullptr;
  VUNBaseUnknown* editor = createEditor();
  if (!editor) return nullptr;
  VUNBaseUnknown* result = editor->QueryInterface(interfaceName.ConvertToChar());
  editor->Release();
  return result;
}

VUNMetaClass* VUNEditorFactoryRecord(const char* className, int objectSize,
                                     VUNEditorCreateFunction createItself) {
  // The platform's records are built on first use too, so ask the classes rather than look
  // their names up: this runs during the module's static registrations.
  VUNMetaClass* record =
      fct_RetrieveMetaObject(className, VUNKindCodeExtension, VUNExtensionAdapter::MetaObject(),
                             "VUNEditorManager2", "VUNIAApplicationFrame", objectSize);
  record->SetExtensionOf(VUNUserSettingsManager::MetaObject());
  record->SetCreateFunction(createItself);
  return record;
}
