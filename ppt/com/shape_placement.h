// Where the controller's inserts put a new shape on a slide, in points with the
// origin at the slide's top-left corner. Pure arithmetic over the slide size
// and the picture's size in screen pixels, so every insert that shares a rule
// places the same way and the rules can be checked without a host.
#pragma once

#include <optional>

// 96 pixels to the 72-point inch, written as the host's callers write it.
inline constexpr float kPixelsPerPoint = 1.333333f;
// A position or size argument that was not given.
inline constexpr int kNotGiven = -1;

struct SShapeBox {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};

struct SSlidePoint {
  float x = 0;
  float y = 0;
};

// A download placeholder: its natural size fitted into half the slide (never
// enlarged) and centred, the top half a point lower. Empty for a picture
// without width or height, which has no aspect to keep.
std::optional<SShapeBox> PlaceHolderBox(float slideWidth, float slideHeight, int widthPx, int heightPx);

// Pictures, picture links, video and audio: the natural size, shrunk to 90 %
// of the fitting size when larger than the slide; centred on the slide, or on
// the slide point under the screen point when one was given (onSlide). A size
// not given is half the slide.
// Embedded objects take 90 % of their fitting size even when they fit.
enum class EShrink { WhenLarger, Always };
SShapeBox PlaceOnSlide(float slideWidth, float slideHeight, int x, int y, int widthPx, int heightPx,
                       SSlidePoint onSlide, EShrink shrinkWhen = EShrink::WhenLarger);

// A word card goes below the last card (lastLeft, lastTop; 0, 0 without one),
// in columns from the slide's top-right corner leftwards.
inline constexpr float kWordCardWidth = 70;
inline constexpr float kWordCardHeight = 80;
SSlidePoint NextWordCardPosition(float slideWidth, float slideHeight, float lastLeft, float lastTop);

// A web tool: three quarters of the slide's width at 16:9, the full width on a
// 4:3 or narrower slide; centred.
SShapeBox WebToolBox(float slideWidth, float slideHeight);
