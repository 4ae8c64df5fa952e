#include "VUNFrmCheckHeader.h"

#include <utility>

#include "VUNChangeJournal.h"

VUN_IMPLEMENT_CLASS(VUNFrmCheckHeader, VUNKindImplementation, VUNCommandHeader, "VUNNull")

VUNFrmCheckHeader::VUNFrmCheckHeader(VUNString name) : VUNCommandHeader(std::move(name)) {}
VUNFrmCheckHeader::~VUNFrmCheckHeader() = default;

void VUNFrmCheckHeader::SetState(int state, int /*notify*/) {
  state_ = state ? 1 : 0;
  // Every call is recorded, as the plug-in made it, even when the state stays the same.
  VUNChangeJournal::Record([&] {
    return state_ ? VUNChangeJournal::Words("Header.Checked", {GetName().str()})
                  : VUNChangeJournal::Words("Header.Unchecked", {GetName().str()});
  });
}

void VUNFrmCheckHeader::DescribeState(std::string& out) const {
  VUNCommandHeader::DescribeState(out);
  out += " checked=" + std::to_string(state_);
}
