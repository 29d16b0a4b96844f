// The magic pen's measures: the area a drag selects and the size of the view
// that shows it three times larger, bounded by the screen of the show.
#pragma once

#include "platform/win/win_types.h"

struct SMagicPenSelection {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct SMagicPenZoom {
  SIZE view{};         // the zoom view window
  RECT picture{};      // the magnified picture inside it
  int frameHeight = 0;  // the fixed height of the frame around the picture
};

inline constexpr int kMagicPenZoom = 3;
// A press and release at one point still shows something.
inline constexpr int kMagicPenDefaultSide = 20;

// The rectangle spanned by two points; without width or height, the default
// square at the first.
SMagicPenSelection MagicPenSelection(POINT start, POINT end);
SMagicPenZoom MagicPenZoom(const SMagicPenSelection& selection, SIZE screen);
