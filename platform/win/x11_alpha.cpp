#include "platform/win/x11_alpha.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace orva::win {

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

std::vector<uint32_t> OpaquePixels(const SFrame& frame, const RECT& area) {
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(area.right - area.left) * static_cast<size_t>(area.bottom - area.top));
  for (LONG y = area.top; y < area.bottom; ++y) {
    const uint32_t* line = frame.pixels.data() + static_cast<size_t>(y) * frame.size.cx;
    for (LONG x = area.left; x < area.right; ++x) pixels.push_back(line[x] | 0xFF000000);
  }
  return pixels;
}

}  // namespace orva::win
