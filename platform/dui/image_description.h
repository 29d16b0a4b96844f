// An image description as skins and controls write it: either a bare file
// name or "file='a.png' source='0,0,24,24' corner='4,4,4,4' dest='...' fade='128'
// xtiled='true' ytiled='false'", all but file optional.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win/win_types.h"

namespace DuiLib {

struct TDrawInfo {
  std::wstring sFile;
  std::optional<RECT> rcSource;  // whole image when absent
  std::optional<RECT> rcDest;    // relative to the control; whole control when absent
  RECT rcCorner{};               // edges kept unscaled (nine-grid)
  BYTE uFade = 255;
  bool bTiledX = false;
  bool bTiledY = false;
};

// Nothing when the description names no file or has a malformed value.
std::optional<TDrawInfo> ParseImageDescription(std::wstring_view description);

}  // namespace DuiLib
