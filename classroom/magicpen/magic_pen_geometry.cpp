#include "classroom/magicpen/magic_pen_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Room below the picture for the close button when it fills the screen's height.
constexpr int kButtonRoom = 40;
// Room beside the picture for the close button.
constexpr int kSideRoom = 60;

}  // namespace

SMagicPenSelection MagicPenSelection(POINT start, POINT end) {
  SMagicPenSelection selection{int(std::min(start.x, end.x)), int(std::min(start.y, end.y)),
                               int(std::labs(end.x - start.x)), int(std::labs(end.y - start.y))};
  if (selection.width == 0 || selection.height == 0) {
    selection = {int(start.x), int(start.y), kMagicPenDefaultSide, kMagicPenDefaultSide};
  }
  return selection;
}

SMagicPenZoom MagicPenZoom(const SMagicPenSelection& selection, SIZE screen) {
  SMagicPenZoom zoom;
  const int width = kMagicPenZoom * selection.width;
  const int height = kMagicPenZoom * selection.height;
  zoom.view = SIZE{std::min<LONG>(width + kSideRoom, screen.cx), std::min<LONG>(height, screen.cy)};
  zoom.frameHeight = height > screen.cy ? int(screen.cy) - kButtonRoom : height;
  zoom.picture = RECT{0, 0, width, zoom.frameHeight};
  return zoom;
}
