#include "platform/win/x11_alpha.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

namespace orva::win {

bool CompositingManagerRuns(Display* d) {
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(d));
  return XGetSelectionOwner(d, XInternAtom(d, name.c_str(), False)) != None;
}

SAlphaVisual FindAlphaVisual(Display* d) {
  // One colormap per connection for its whole life: every alpha window shares it.
  static std::mutex lock;
  static std::map<Display*, SAlphaVisual> found;
  std::lock_guard guard(lock);
  auto known = found.find(d);
  if (known != found.end()) return known->second;
  SAlphaVisual alpha;
  XVisualInfo wanted{};
  wanted.screen = DefaultScreen(d);
  wanted.depth = 32;
  wanted.c_class = TrueColor;
  int count = 0;
  XVisualInfo* visuals = XGetVisualInfo(d, VisualScreenMask | VisualDepthMask | VisualClassMask, &wanted, &count);
  for (int i = 0; i < count; ++i) {
    // The alpha is the one channel of the 32 bits no colour mask names: the top byte, as the frames keep it.
    const unsigned long colours = visuals[i].red_mask | visuals[i].green_mask | visuals[i].blue_mask;
    if (colours == 0x00FFFFFFul && visuals[i].red_mask == 0x00FF0000ul) {
      alpha.visual = visuals[i].visual;
      alpha.colormap = XCreateColormap(d, DefaultRootWindow(d), alpha.visual, AllocNone);
      break;
    }
  }
  if (visuals) XFree(visuals);
  found[d] = alpha;
  return alpha;
}

std::vector<XRectangle> PixelsOfAlpha(const SFrame& frame, uint32_t minimumAlpha) {
  std::vector<XRectangle> covered;
  std::vector<XRectangle> row;
  size_t bandStart = 0;  // where the rows equal to the last one begin in `covered`
  for (int y = 0; y < frame.size.cy; ++y) {
    row.clear();
    const uint32_t* line = frame.pixels.data() + static_cast<size_t>(y) * frame.size.cx;
    for (int left = 0; left < frame.size.cx;) {
      if ((line[left] >> 24) < minimumAlpha) {
        ++left;
        continue;
      }
      int right = left;
      while (right < frame.size.cx && (line[right] >> 24) >= minimumAlpha) ++right;
      row.push_back(XRectangle{static_cast<short>(left), static_cast<short>(y), static_cast<unsigned short>(right - left), 1});
      left = right;
    }
    // A row like the last one makes the last band one row taller, so a large window stays a few rectangles.
    const bool sameAsLast = y > 0 && covered.size() - bandStart == row.size() &&
                            std::equal(row.begin(), row.end(), covered.begin() + static_cast<std::ptrdiff_t>(bandStart),
                                       [](const XRectangle& a, const XRectangle& b) {
                                         return a.x == b.x && a.width == b.width;
                                       });
    if (sameAsLast) {
      for (size_t i = bandStart; i < covered.size(); ++i) ++covered[i].height;
    } else {
      bandStart = covered.size();
      covered.insert(covered.end(), row.begin(), row.end());
    }
  }
  return covered;
}

namespace {

template <class Convert>
std::vector<uint32_t> ConvertArea(const SFrame& frame, const RECT& area, Convert convert) {
  const LONG width = area.right - area.left;
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(area.bottom - area.top));
  for (LONG y = area.top; y < area.bottom; ++y) {
    const uint32_t* line = frame.pixels.data() + static_cast<size_t>(y) * frame.size.cx;
    for (LONG x = area.left; x < area.right; ++x) pixels.push_back(convert(line[x]));
  }
  return pixels;
}

uint32_t Straight(uint32_t pixel) {
  const uint32_t alpha = pixel >> 24;
  if (alpha < kDrawnAlpha) return 0;
  if (alpha == 0xFF) return pixel;
  uint32_t straight = 0xFF000000;
  for (int shift : {0, 8, 16}) {
    const uint32_t channel = std::min<uint32_t>(((pixel >> shift) & 0xFF) * 255 / alpha, 255);
    straight |= channel << shift;
  }
  return straight;
}

}  // namespace

std::vector<uint32_t> StraightDrawnPixels(const SFrame& frame, const RECT& area) {
  return ConvertArea(frame, area, Straight);
}

std::vector<uint32_t> OpaquePixels(const SFrame& frame, const RECT& area) {
  return ConvertArea(frame, area, [](uint32_t pixel) { return pixel | 0xFF000000; });
}

}  // namespace orva::win
