#include "VUNCommandHeader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "VUNChangeJournal.h"

VUN_IMPLEMENT_CLASS(VUNCommandHeader, VUNKindImplementation, VUNBaseUnknown, "VUNNull")

namespace {
// The frame's header list, oldest first. It does not own the headers.
std::vector<VUNCommandHeader*>& HeaderList() {
  static std::vector<VUNCommandHeader*> headers;
  return headers;
}
}  // namespace

VUNCommandHeader::VUNCommandHeader(VUNString name) : name_(std::move(name)) {
  HeaderList().push_back(this);
}

VUNCommandHeader::~VUNCommandHeader() {
  std::erase(HeaderList(), this);
}

VUNCommandHeader* VUNCommandHeader::GetHeaderFromList(const VUNString& name, int /*flag*/) {
  const std::vector<VUNCommandHeader*>& headers = HeaderList();
  const auto found = std::find_if(headers.rbegin(), headers.rend(),
                                  [&](const VUNCommandHeader* h) { return h->name_ == name; });
  return found == headers.rend() ? nullptr : *found;
}

std::vector<VUNCommandHeader*> VUNCommandHeader::GetHeaderList() {
  return HeaderList();
}

void VUNCommandHeader::DescribeState(std::string& out) const {
  out += " available=" + std::to_string(available_);
}

void VUNCommandHeader::BecomeAvailable() {
  SetAvailable(1);
}

void VUNCommandHeader::BecomeUnavailable() {
  SetAvailable(0);
}

void VUNCommandHeader::SetAvailable(int available) {
  available_ = available;
  // Every call is recorded, as the plug-in made it, even when the state stays the same.
  VUNChangeJournal::Record([&] {
    return available ? VUNChangeJournal::Words("Header.Available", {name_.str()})
                     : VUNChangeJournal::Words("Header.Unavailable", {name_.str()});
  });
}
