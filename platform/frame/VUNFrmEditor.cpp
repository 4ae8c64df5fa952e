#include "VUNFrmEditor.h"

namespace {
VUNFrmEditor* current = nullptr;
}  // namespace

VUNFrmEditor* VUNFrmEditor::GetCurrentEditor() {
  return current;
}

VUNFrmEditor* VUNFrmEditor::SetCurrentEditor(VUNFrmEditor* editor) {
  VUNFrmEditor* previous = current;
  current = editor;
  return previous;
}
