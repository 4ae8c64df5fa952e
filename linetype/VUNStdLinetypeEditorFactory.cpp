/*
 * Makes the options page for one line type standard and registers its own create function when the
 * module loads. The page is made first; the standard is then attached under its bare name, and the
 * rows are frozen last if it is read-only.
 */
#include "VUNStdLinetypeEditorFactory.h"

#include <string>

#include "VUNLineTypeStandard.h"
#include "VUNLinetypeToolsFrame.h"
#include "VUNMetaClass.h"

VUN_IMPLEMENT_CLASS(VUNStdLinetypeEditorFactory, VUNKindCodeExtension, VUNBaseUnknown,
                    "VUNStd_LinetypeEditor")

VUNStdLinetypeEditorFactory::VUNStdLinetypeEditorFactory() = default;
VUNStdLinetypeEditorFactory::~VUNStdLinetypeEditorFactory() = default;
VUNBaseUnknown* VUNStdLinetypeEditorFactory::CreateItself() {
  return new VUNStdLinetypeEditorFactory;
}

HRESULT VUNStdLinetypeEditorFactory::CreateStandardEditor(VUNLineTypeStandard* standard, VUNDialog* parent,
                                                          VUNLinetypeToolsFrame** frame) {
  if (!frame) return E_FAIL;
  *frame = parent ? new VUNLinetypeToolsFrame(parent, "LinetypeEditor", 0xC0001, 1) : nullptr;
  // Without a parent the caller's pointer has already been set to null here.
  if (!*frame) return E_FAIL;
  if (!standard) return S_OK;
  // The standard's name without its ".LineTypes".
  std::string name = standard->GetName().str();
  const std::string suffix = VUNLineTypeStandard::kSuffix;
  // Removes each occurrence, not just the last: "Iso.LineTypes" becomes "Iso". A name made of the
  // suffix alone ends up empty and leaves the page without a standard.
  for (std::size_t at; (at = name.find(suffix)) != std::string::npos;) name.erase(at, suffix.size());
  if (name.empty()) return S_OK;
  VUNSetLineTypeStandard(standard, name, (*frame)->GetViewer());
  (*frame)->SetStandard(standard, name);
  if (standard->IsReadOnly()) (*frame)->FreezeRows();
  return S_OK;
}

namespace {
// The record is in the dictionary from the module's load on, with its create function, as the
// host looks it up by name.
VUNMetaClass* const factoryRecord = [] {
  VUNMetaClass* record = VUNStdLinetypeEditorFactory::MetaObject();
  record->SetCreateFunction(&VUNStdLinetypeEditorFactory::CreateItself);
  return record;
}();
}  // namespace
