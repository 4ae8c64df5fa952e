// Watches the widget tree, so that a presentation (real windows) can mirror it later without
// the module knowing. One observer serves the whole process; none is set by default.
#pragma once

class VUNDialog;

// What changed on a widget.
enum class VUNDialogChange {
  kState,        // check, radio and lock state
  kValue,        // slider, spinner and editor value or text, combo and list selection
  kRange,        // range, steps, decimals, format, text widths
  kSensitivity,  // the widget's own sensitivity or a lock association
  kVisibility,
  kText,   // title, helps, icon, notify text
  kGrid,   // grid place and resizable rows or columns
  kLines,  // lines, cells and column titles of combos and lists
};

class VUNDialogObserver {
 public:
  virtual ~VUNDialogObserver() = default;

  // Called from the VUNDialog constructor: parent, key and style are set, the derived parts
  // are not built yet (IsA() still answers "VUNDialog"); their state follows as changes.
  virtual void OnCreated(const VUNDialog& /*widget*/) {}
  virtual void OnChanged(const VUNDialog& /*widget*/, VUNDialogChange /*change*/) {}
  // Called first thing in the VUNDialog destructor, before the children go: only the key and
  // the address are still meaningful.
  virtual void OnDestroyed(const VUNDialog& /*widget*/) {}

  // The process-wide observer (null for none). Returns the previous one.
  static VUNDialogObserver* SetCurrent(VUNDialogObserver* observer);
  // Inline: every widget change asks, and usually nobody watches.
  static VUNDialogObserver* Current() { return current_; }

 private:
  static VUNDialogObserver* current_;
};
