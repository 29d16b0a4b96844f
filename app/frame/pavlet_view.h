// CPavletView: the view filling the frame's client area, where the host's
// window is embedded.
#pragma once

#include "platform/mfc/view.h"

class CPavletView : public CScrollView {
  DECLARE_DYNCREATE(CPavletView)
};
