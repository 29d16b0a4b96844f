/*
 * Builds the paint callbacks of the host's windows and answers which thumbnail lies at a height.
 * Each callback holds its window node weakly, goes through TakeUnderLock to turn the slides it
 * needs into scenes, and then draws from those scenes alone. The slide pane and the slide show
 * share one painter that differs in the scene chosen, the surround and the margin. Painting and
 * hit testing of thumbnails use the same size helpers and margin, so a change to the layout has to
 * reach both.
 */
#include "platform/pptcom/window_painting.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/gfx/graphics.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/solid_brush.h"
#include "platform/pptcom/host_objects.h"
#include "platform/pptcom/picture_file.h"
#include "platform/pptcom/presentation_host.h"

using namespace Gdiplus;

namespace PowerPoint::detail {
namespace {

const Color kWorkspace(0xFFD4D4D4);
const Color kShowSurround(0xFF000000);
const Color kEditedFrame(0xFFD24726);
constexpr float kPaneMargin = 24;
constexpr float kThumbnailMargin = 10;
constexpr float kEditedFrameWidth = 3;

struct SThumbnails {
  std::vector<SSlideScene> scenes;
  size_t edited = 0;
};

// At least 1, so that a pane narrower than its two margins of 10 does not give an empty or
// negative box.
float ThumbnailWidth(float paneWidth) { return std::max(paneWidth - 2 * kThumbnailMargin, 1.0f); }

// Keeps the slide's proportions: a box 160 wide is 120 high for a 720 by 540 slide. Without a
// slide width it is taken as 16 to 9, here 90 high.
float ThumbnailHeight(float boxWidth, float slideWidth, float slideHeight) {
  return slideWidth > 0 ? boxWidth * slideHeight / slideWidth : boxWidth * 9 / 16;
}

// Gives an empty result when the node or its host is gone or the node is no longer alive. The host
// is held in a local declared before the guard, so its mutex outlasts the lock on it; alive is
// read only once the lock is held.
template <class Node, class Take>
auto TakeUnderLock(const std::weak_ptr<Node>& weak, Take take) -> decltype(take(*weak.lock())) {
  auto node = weak.lock();
  auto host = node ? node->host.lock() : nullptr;
  if (!host) return {};
  std::lock_guard held(host->StateMutex());
  if (!node->alive) return {};
  return take(*node);
}

// The largest box of the slide's shape inside the area less the margin, centred.
RectF Fitted(const SSlideScene& scene, float width, float height, float margin) {
  const float roomWidth = std::max(width - 2 * margin, 1.0f);
  const float roomHeight = std::max(height - 2 * margin, 1.0f);
  if (scene.width <= 0 || scene.height <= 0) return RectF(margin, margin, roomWidth, roomHeight);
  // The tighter direction decides. A 960 by 540 slide in a 1048 by 648 window with margin 24 has
  // room for 1000 by 600; the width's ratio, about 1.04, is the smaller, so the box is 1000 by
  // 562.5 at 24, 42.75.
  const float scale = std::min(roomWidth / scene.width, roomHeight / scene.height);
  const float boxWidth = scene.width * scale;
  const float boxHeight = scene.height * scale;
  return RectF((width - boxWidth) / 2, (height - boxHeight) / 2, boxWidth, boxHeight);
}

void Fill(Graphics& graphics, const Color& colour, int width, int height) {
  SolidBrush brush(colour);
  graphics.FillRectangle(&brush, 0, 0, width, height);
}

void DrawScene(Graphics& graphics, const SSlideScene& scene, const RectF& box) {
  CSlideRenderer::Draw(graphics, scene, box.X, box.Y, box.Width, box.Height);
}

std::optional<SSlideScene> EditedScene(const DocumentWindowNode& window) {
  auto slide = window.viewSlide.lock();
  if (!slide || !slide->alive) return std::nullopt;
  return SlideScene(slide);
}

SThumbnails ThumbnailsOf(const DocumentWindowNode& window) {
  SThumbnails thumbnails;
  auto presentation = window.presentation.lock();
  if (!presentation) return thumbnails;
  auto edited = window.viewSlide.lock();
  for (const auto& slide : presentation->slides) {
    // The count before the push is the index this slide is about to get.
    if (slide == edited) thumbnails.edited = thumbnails.scenes.size();
    thumbnails.scenes.push_back(SlideScene(slide));
  }
  return thumbnails;
}

// Positions count from 1; one outside the slides gives no scene, which leaves the surround alone
// on the window.
std::optional<SSlideScene> ShownScene(const SlideShowWindowNode& show) {
  auto presentation = show.presentation.lock();
  if (!presentation || show.position < 1 || show.position > static_cast<int32_t>(presentation->slides.size())) {
    return std::nullopt;
  }
  return SlideScene(presentation->slides[static_cast<size_t>(show.position - 1)]);
}

// The slide `take` finds, as large as the window allows within the margin, on the surround colour.
template <class Node>
HostWindowPainter OneSlidePainter(std::weak_ptr<Node> weak, std::optional<SSlideScene> (*take)(const Node&),
                                  Color surround, float margin) {
  return [weak, take, surround, margin](HDC dc, int width, int height) {
    const std::optional<SSlideScene> scene = TakeUnderLock(weak, take);
    Graphics graphics(dc);
    // Filled before the scene is looked at, so a window with nothing to show is still painted
    // over.
    Fill(graphics, surround, width, height);
    if (!scene) return;
    DrawScene(graphics, *scene, Fitted(*scene, static_cast<float>(width), static_cast<float>(height), margin));
  };
}

}  // namespace

// For a pane 180 wide and 960 by 540 slides, thumbnails are 160 by 90 and the step is 100. At y
// 115, 105 lies below the top margin: index 1, 5 into it, so slide 1. At y 205 the remainder is
// 95, past the 90 of the slide, so it is a gap and gives -1.
int32_t ThumbnailAt(float paneWidth, float slideWidth, float slideHeight, float y, int32_t count) {
  const float step = ThumbnailHeight(ThumbnailWidth(paneWidth), slideWidth, slideHeight) + kThumbnailMargin;
  const float below = y - kThumbnailMargin;
  // Tested before the division, as the cast rounds towards zero and would turn the top margin into
  // slide 0.
  if (below < 0) return -1;
  const auto index = static_cast<int32_t>(below / step);
  if (index >= count || below - static_cast<float>(index) * step >= step - kThumbnailMargin) return -1;
  return index;
}

HostWindowPainter SlidePanePainter(const std::shared_ptr<DocumentWindowNode>& window) {
  return OneSlidePainter(std::weak_ptr<DocumentWindowNode>(window), EditedScene, kWorkspace, kPaneMargin);
}

HostWindowPainter ThumbnailsPainter(const std::shared_ptr<DocumentWindowNode>& window) {
  std::weak_ptr<DocumentWindowNode> weak = window;
  return [weak](HDC dc, int width, int height) {
    const SThumbnails thumbnails = TakeUnderLock(weak, ThumbnailsOf);
    Graphics graphics(dc);
    Fill(graphics, kWorkspace, width, height);
    const float boxWidth = ThumbnailWidth(static_cast<float>(width));
    float top = kThumbnailMargin;
    // Ends at the first thumbnail that would start below the pane.
    for (size_t index = 0; index < thumbnails.scenes.size() && top < static_cast<float>(height); ++index) {
      const SSlideScene& scene = thumbnails.scenes[index];
      const float boxHeight = ThumbnailHeight(boxWidth, scene.width, scene.height);
      const RectF box(kThumbnailMargin, top, boxWidth, boxHeight);
      DrawScene(graphics, scene, box);
      if (index == thumbnails.edited) {
        Pen frame(kEditedFrame, kEditedFrameWidth);
        // Drawn after its scene, so the slide does not cover the inner part of the frame.
        graphics.DrawRectangle(&frame, box);
      }
      top += boxHeight + kThumbnailMargin;
    }
  };
}

HostWindowPainter SlideShowPainter(const std::shared_ptr<SlideShowWindowNode>& show) {
  // With no margin the slide touches the window on at least one pair of edges: a 4 to 3 slide on
  // 1920 by 1080 is 1440 wide, with 240 of surround on either side.
  return OneSlidePainter(std::weak_ptr<SlideShowWindowNode>(show), ShownScene, kShowSurround, 0.0f);
}

}  // namespace PowerPoint::detail
