// The texts of this layer's own popups: menu items and tooltips. Text needs
// the drawing layer, which sits above this one, so that layer installs a
// painter as soon as it is linked in; without one the popups show their
// panels only and a tooltip guesses its width from the number of characters.
// Popups paint on the thread that shows them; the painter takes any thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/win/win_types.h"

namespace orva::win {

class IPopupTextPainter {
 public:
  virtual ~IPopupTextPainter() = default;
  // The pixels one line of `text` takes in the popups' font.
  virtual SIZE Measure(std::wstring_view text) = 0;
  // Draws one line into `box` of a premultiplied 0xAARRGGBB picture of
  // `size`, centred from top to bottom and cut with an ellipsis at the right.
  virtual void Draw(uint32_t* pixels, SIZE size, const RECT& box, std::wstring_view text, uint32_t argb) = 0;
};

void InstallPopupTextPainter(IPopupTextPainter* painter);
// Null while none is installed.
IPopupTextPainter* PopupTextPainter();

}  // namespace orva::win
