#include "ppt/com/shape_placement.h"

#include <algorithm>

std::optional<SShapeBox> PlaceHolderBox(float slideWidth, float slideHeight, int widthPx, int heightPx) {
  if (widthPx <= 0 || heightPx <= 0 || slideWidth <= 0 || slideHeight <= 0) return std::nullopt;
  const float naturalWidth = widthPx / kPixelsPerPoint;
  const float naturalHeight = heightPx / kPixelsPerPoint;
  const float ratio = std::max(2 * naturalWidth / slideWidth, 2 * naturalHeight / slideHeight);
  SShapeBox box{0, 0, naturalWidth / ratio, naturalHeight / ratio};
  if (box.width > naturalWidth || box.height > naturalHeight) {
    box.width = naturalWidth;
    box.height = naturalHeight;
  }
  box.left = (slideWidth - box.width) * 0.5f;
  box.top = (slideHeight - box.height) * 0.5f + 0.5f;
  return box;
}

SShapeBox PlaceOnSlide(float slideWidth, float slideHeight, int x, int y, int widthPx, int heightPx,
                       SSlidePoint onSlide, EShrink shrinkWhen) {
  SShapeBox box;
  if (widthPx == kNotGiven) box.width = slideWidth * 0.5f;
  if (heightPx == kNotGiven) box.height = slideHeight * 0.5f;
  if (widthPx != kNotGiven && heightPx != kNotGiven) {
    box.width = widthPx / kPixelsPerPoint;
    box.height = heightPx / kPixelsPerPoint;
    const float shrinkX = slideWidth < box.width ? slideWidth / box.width : 1;
    const float shrinkY = slideHeight < box.height ? slideHeight / box.height : 1;
    const float shrink = std::min(shrinkX, shrinkY);
    if (shrinkWhen == EShrink::Always ? shrink != 0 : shrink != 1) {
      box.width *= shrink * 0.9f;
      box.height *= shrink * 0.9f;
    }
  }
  if (x == kNotGiven) {
    box.left = widthPx == kNotGiven ? slideWidth * 0.25f : (slideWidth - box.width) * 0.5f;
  } else {
    box.left = onSlide.x - box.width * 0.5f;
  }
  if (y == kNotGiven) {
    box.top = heightPx == kNotGiven ? slideHeight * 0.25f : (slideHeight - box.height) * 0.5f;
  } else {
    box.top = onSlide.y - box.height * 0.5f;
  }
  return box;
}

SSlidePoint NextWordCardPosition(float slideWidth, float slideHeight, float lastLeft, float lastTop) {
  constexpr float kEdge = 10;
  constexpr float kColumnStep = 80;
  constexpr float kRowStep = 90;
  SSlidePoint next{lastLeft > 0.1f ? lastLeft : slideWidth - kColumnStep, lastTop > 0.1f ? lastTop + kRowStep : kEdge};
  if (slideHeight < next.y + kWordCardHeight) {
    next.y = kEdge;
    next.x -= kColumnStep;
  }
  if (next.x < 0) next.x = slideWidth - kColumnStep;
  return next;
}

SShapeBox WebToolBox(float slideWidth, float slideHeight) {
  SShapeBox box{0, 0, slideWidth * 3 * 0.25f, 0};
  box.height = box.width * 9 * 0.0625f;
  if (slideHeight > 0 && slideWidth / slideHeight - kPixelsPerPoint < 0.1f) {
    box.width = slideWidth;
    box.height = slideWidth * 9 * 0.0625f;
  }
  box.left = (slideWidth - box.width) * 0.5f;
  box.top = (slideHeight - box.height) * 0.5f;
  return box;
}
