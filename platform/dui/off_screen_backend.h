// Windows that only paint into their bitmaps; the frames are kept for captures.
#pragma once

#include "platform/dui/window_backend.h"

namespace DuiLib {

class COffScreenBackend : public IWindowBackend {
 public:
  const wchar_t* Name() const override { return L"off-screen"; }
};

}  // namespace DuiLib
