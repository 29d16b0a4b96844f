// The program's own-action record for the length of one step: every way out
// of a create, an open or a slide added for a control leaves it idle, also a
// failed one, so the selection handling never stays switched off.
#pragma once

#include "ppt/controller/ppt_shared_state.h"

struct SActionScope {
  explicit SActionScope(PPTAction action) { g_nPPTAction = action; }
  ~SActionScope() { g_nPPTAction = PPTActionNone; }
  SActionScope(const SActionScope&) = delete;
  SActionScope& operator=(const SActionScope&) = delete;
};
