// Effect text, the look a label takes instead of plain text when its effect
// is on: the text filled with a gradient from its colour to a second one
// along an angle, after a one-pixel stroke around the glyphs and a shadow at
// an offset, each of those two only when switched on and given a colour.
// Colours are ARGB; each gradient end's transparency scales that end's own
// alpha, so an end can be faded without retyping its colour.
#pragma once

#include <string_view>

#include "platform/win/win_types.h"

namespace DuiLib {

struct TTextEffect {
  bool enabled = false;
  DWORD color1 = 0;  // the gradient's second end; none fills with the text colour alone
  int transText = 255;  // 0 (clear) to 255
  int transText1 = 255;
  int gradientAngle = 0;   // degrees, clockwise from the x axis
  int gradientLength = 0;  // pixels; 0 spans the text's height
  bool stroke = false;
  DWORD strokeColor = 0;
  bool shadow = false;
  DWORD shadowColorA = 0;
  DWORD shadowColorB = 0;  // none draws the shadow in its first colour alone
  POINT shadowOffset{1, 1};
  int renderingHint = 0;  // a text-rendering hint of the drawing layer (0 the system's)
};

// The skin attributes of the effect ("enabledeffect", "textcolor1", "transtext", "transtext1",
// "gradientangle", "gradientlength", "enabledstroke", "strokecolor", "enabledshadow",
// "textshadowcolora", "textshadowcolorb", "shadowoffset" as "x,y", "textrenderinghint");
// false for any other name.
bool SetTextEffectAttribute(TTextEffect& effect, std::wstring_view key, std::wstring_view text);

}  // namespace DuiLib
