// The presentation layer keeps its host's handles and state in process-wide
// values; every test of it starts from the state of a program that has not
// met its host yet.
#pragma once

#include "ppt/controller/ppt_shared_state.h"

namespace orva::test {

inline void ResetSharedHostState() {
  g_hPPTWnd = nullptr;
  g_hSlideShowWnd = nullptr;
  g_fOfficeVersion = 0.0f;
  g_bPPTStartFailed = false;
  g_nPPTAction = PPTActionNone;
  SetCurrentPresentationGuid(L"");
}

}  // namespace orva::test
