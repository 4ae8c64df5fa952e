#include "VUNVisLook.h"

#include "VUNSession.h"

int GetVisLook() {
  const VUNSession* session = VUNSession::Current();
  return session ? session->GetVisLook() : 2;
}
