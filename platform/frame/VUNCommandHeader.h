// A command header of the application frame: the named entry through which menus and
// toolbars start a command. Every live header is in the frame's header list, where plug-ins
// find it by name to switch its availability (the menus grey out an unavailable header). Each
// switch is recorded in the changes journal ("command header MoreSpeed: unavailable").
#pragma once

#include <string>
#include <vector>

#include "VUNBaseUnknown.h"
#include "VUNClassMacros.h"
#include "VUNUnicodeString.h"

class VUNCommandHeader : public VUNBaseUnknown {
  VUN_DECLARE_CLASS
 public:
  // Enters the header list; the header leaves it when it is destroyed. A header starts
  // available.
  explicit VUNCommandHeader(VUNString name);
  ~VUNCommandHeader() override;

  const VUNString& GetName() const { return name_; }

  // The newest live header named `name` (a nested session's before its enclosing one's), or
  // null. The list keeps the header: the caller gets no reference. The second argument is
  // taken as callers pass it (1); it changes nothing in the search.
  static VUNCommandHeader* GetHeaderFromList(const VUNString& name, int flag = 1);

  // Every live header, oldest first (the list does not reference them).
  static std::vector<VUNCommandHeader*> GetHeaderList();
  // The header's state for a description of the frame's menus: " available=1"; kinds of
  // header with more state add theirs.
  virtual void DescribeState(std::string& out) const;

  // The two availability operations.
  void BecomeAvailable();
  void BecomeUnavailable();
  int IsAvailable() const { return available_; }

 private:
  void SetAvailable(int available);

  VUNString name_;
  int available_ = 1;
};
