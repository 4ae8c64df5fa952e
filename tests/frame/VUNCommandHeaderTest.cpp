// Command headers: the session's "MoreSpeed" and "LessSpeed", found by name in the frame's
// header list, their two availability operations and the journal lines they leave; the
// check header "ScalePlane" and its state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUNCommandHeader.h"
#include "VUNFrmCheckHeader.h"
#include "VUNSession.h"

namespace {

// The session is built before the lookups because its lifetime is what keeps the two headers in
// the list. The lookup hands out a borrowed pointer: the count stays at 1, so a caller that keeps
// the header must take its own reference and one that doesn't must not release it.
TEST(CommandHeaderTest, TheSessionOffersTheSpeedHeadersAvailable) {
  VUNSession session;
  for (const char* name : {"MoreSpeed", "LessSpeed"}) {
    VUNCommandHeader* header = VUNCommandHeader::GetHeaderFromList(name, 1);
    ASSERT_NE(header, nullptr) << name;
    EXPECT_EQ(header->GetName(), name);
    EXPECT_EQ(header->IsAvailable(), 1) << name;
    EXPECT_EQ(header->RefCount(), 1u) << "finding a header adds no reference";
  }
  EXPECT_EQ(VUNCommandHeader::GetHeaderFromList("morespeed", 1), nullptr) << "names are case-sensitive";
  EXPECT_EQ(VUNCommandHeader::GetHeaderFromList("NoSuchHeader", 1), nullptr);
}

TEST(CommandHeaderTest, TheScalePlaneHeaderIsACheckHeaderWhoseStatesAreJournaled) {
  VUNSession session;
  VUNCommandHeader* header = VUNCommandHeader::GetHeaderFromList("ScalePlane", 1);
  ASSERT_NE(header, nullptr);
  // The class record is checked as well as the C++ type: IsAKindOf follows the registered base
  // classes, while the dynamic_cast below needs the real object to be a check header. A wrong base
  // in the record would pass the cast but fail here.
  EXPECT_TRUE(header->GetMetaObject()->IsAKindOf(VUNFrmCheckHeader::MetaObject()));
  EXPECT_TRUE(VUNFrmCheckHeader::MetaObject()->IsAKindOf(VUNCommandHeader::MetaObject()));
  auto* check = dynamic_cast<VUNFrmCheckHeader*>(header);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->GetState(), 0);
  EXPECT_EQ(check->IsAvailable(), 1);
  check->SetState(1, 0);
  EXPECT_EQ(check->GetState(), 1);
  // Setting the state it already has leaves the state at 1 but still writes a line, so the three
  // calls leave checked, checked, unchecked.
  check->SetState(1, 0);
  check->SetState(0, 0);
  EXPECT_EQ(check->GetState(), 0);
  EXPECT_EQ(session.Journal().Lines(), (std::vector<std::string>{"command header ScalePlane: checked",
                                                                 "command header ScalePlane: checked",
                                                                 "command header ScalePlane: unchecked"}));
  EXPECT_FALSE(VUNCommandHeader::GetHeaderFromList("MoreSpeed", 1)
                   ->GetMetaObject()
                   ->IsAKindOf(VUNFrmCheckHeader::MetaObject()))
      << "a plain header is not a check header";
}

TEST(CommandHeaderTest, ASessionWithoutCheckHeadersHasNoScalePlaneHeader) {
  VUNSessionOptions options;
  // Emptied before the session is built, because the constructor is what receives the options.
  options.checkHeaders.clear();
  VUNSession session(options);
  EXPECT_EQ(VUNCommandHeader::GetHeaderFromList("ScalePlane", 1), nullptr);
}

TEST(CommandHeaderTest, AvailabilitySwitchesAndEveryCallIsJournaled) {
  VUNSession session;
  VUNCommandHeader* more = VUNCommandHeader::GetHeaderFromList("MoreSpeed", 1);
  VUNCommandHeader* less = VUNCommandHeader::GetHeaderFromList("LessSpeed", 1);
  // Stops the test here if either lookup gave null, since both pointers are used from the next
  // line on.
  ASSERT_TRUE(more && less);
  more->BecomeUnavailable();
  less->BecomeUnavailable();
  EXPECT_EQ(more->IsAvailable(), 0);
  EXPECT_EQ(less->IsAvailable(), 0);
  more->BecomeAvailable();
  // The repeated call changes no state, yet it is journaled like the first. Four calls therefore
  // give four lines, in call order across both headers.
  more->BecomeAvailable();
  EXPECT_EQ(more->IsAvailable(), 1);
  EXPECT_EQ(less->IsAvailable(), 0) << "each header has its own state";
  EXPECT_EQ(session.Journal().Lines(),
            (std::vector<std::string>{
                "command header MoreSpeed: unavailable", "command header LessSpeed: unavailable",
                "command header MoreSpeed: available", "command header MoreSpeed: available"}));
}

TEST(CommandHeaderTest, ASessionWithoutTheHeadersHasNone) {
  VUNSessionOptions options;
  options.commandHeaders.clear();
  VUNSession session(options);
  EXPECT_EQ(VUNCommandHeader::GetHeaderFromList("MoreSpeed", 1), nullptr);
  EXPECT_EQ(VUNCommandHeader::GetHeaderFromList("LessSpeed", 1), nullptr);
}

TEST(CommandHeaderTest, ANestedSessionsHeadersComeFirstAndGoWithIt) {
  VUNSession outer;
  // Found while only the outer session exists, so the name can mean no other header. The
  // comparisons below rest on this pointer.
  VUNCommandHeader* outerMore = VUNCommandHeader::GetHeaderFromList("MoreSpeed", 1);
  {
    VUNSession inner;
    VUNCommandHeader* innerMore = VUNCommandHeader::GetHeaderFromList("MoreSpeed", 1);
    ASSERT_NE(innerMore, nullptr);
    // Both sessions have a header of this name in the list at once; the lookup must give the inner
    // session's.
    EXPECT_NE(innerMore, outerMore);
    innerMore->BecomeUnavailable();
    EXPECT_EQ(outerMore->IsAvailable(), 1);
  }
  // The inner session ended with the block and took its headers off the list, so the same lookup
  // reaches the outer header again.
  EXPECT_EQ(VUNCommandHeader::GetHeaderFromList("MoreSpeed", 1), outerMore);
  EXPECT_TRUE(outer.Journal().Lines().empty()) << "the inner session journaled its own change";
}

TEST(CommandHeaderTest, IsAComponentWithItsOwnClassRecord) {
  // Adopt takes over the reference made by new without adding one, so the reset below drops the
  // last reference and destroys the header.
  VUNRef<VUNCommandHeader> header = VUNRef<VUNCommandHeader>::Adopt(new VUNCommandHeader("Custom"));
  EXPECT_STREQ(header->IsA(), "VUNCommandHeader");
  EXPECT_TRUE(header->IsAKindOf("VUNBaseUnknown"));
  // No session is involved: constructing a header is enough to list it. The list holds no
  // reference of its own, otherwise the reset could not destroy the header.
  EXPECT_EQ(VUNCommandHeader::GetHeaderFromList("Custom"), header.get());
  header.reset();
  EXPECT_EQ(VUNCommandHeader::GetHeaderFromList("Custom"), nullptr) << "a destroyed header leaves the list";
}

}  // namespace
