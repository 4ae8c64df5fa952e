// Hide/show interface of the host: objects that can show either the show space or the
// no-show space (the hidden objects) answer which one they show.
#pragma once

#include "VUNBaseUnknown.h"

extern const IID IID_VUNIHideShow;

class VUNIHideShow : public VUNBaseUnknown {
 public:
  // 0 while the show space is shown, 1 while the no-show space is.
  virtual int IsNoShowSpace() = 0;
};
