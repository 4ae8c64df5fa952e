/*
 * Keeps the current-editor pointer and the editors' logs. ManualCommand writes to the no-engine
 * object's own list and to its editor's log, where display updates go too, so their relative order
 * can be read back.
 */
#include "VUNFrmEditor.h"

#include "VUNCSO.h"

namespace {
VUNFrmEditor* current = nullptr;
}  // namespace

void VUNFrmNoEngine::ManualCommand(int command) {
  commands_.push_back(command);
  editor_.calls_.push_back("ManualCommand(" + std::to_string(command) + ")");
}

VUNFrmEditor::VUNFrmEditor(std::string name, bool withNoEngine)
    : name_(std::move(name)), cso_(std::make_unique<VUNCSO>()) {
  if (withNoEngine) noEngine_ = std::make_unique<VUNFrmNoEngine>(*this);
}

// Defined here because destroying cso_ needs the full VUNCSO type, which the header only declares.
VUNFrmEditor::~VUNFrmEditor() = default;

VUNFrmEditor* VUNFrmEditor::GetCurrentEditor() {
  return current;
}

// Ownership does not move; the returned pointer lets a caller put the previous editor back.
VUNFrmEditor* VUNFrmEditor::SetCurrentEditor(VUNFrmEditor* editor) {
  VUNFrmEditor* previous = current;
  current = editor;
  return previous;
}

void VUNFrmEditor::UpdateDisplay() {
  ++updates_;
  calls_.push_back("UpdateDisplay()");
}
