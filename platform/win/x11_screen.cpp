#include "platform/win/x11_screen.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstddef>

namespace orva::win {

namespace {

// The position of a mask's lowest set bit and its width, for reading one
// channel of a pixel in the server's own layout.
struct SChannel {
  int shift = 0;
  unsigned long mask = 0;
  uint32_t Read(unsigned long pixel) const {
    unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = mask >> shift;
    return top == 0 ? 0 : static_cast<uint32_t>(value * 255 / top);
  }
};

SChannel ChannelOf(unsigned long mask) {
  SChannel channel;
  channel.mask = mask;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++channel.shift;
  }
  return channel;
}

}  // namespace

void CopyXImage(XImage& image, SFrame& frame, POINT at) {
  // The usual layout of a 24-bit screen is the frames' own: a full screen read stays a copy, not millions of calls.
  const bool framesLayout = image.bits_per_pixel == 32 && image.byte_order == LSBFirst && image.red_mask == 0xFF0000 &&
                            image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
  const SChannel red = ChannelOf(image.red_mask);
  const SChannel green = ChannelOf(image.green_mask);
  const SChannel blue = ChannelOf(image.blue_mask);
  for (int y = 0; y < image.height; ++y) {
    uint32_t* row = frame.pixels.data() + static_cast<size_t>(at.y + y) * static_cast<size_t>(frame.size.cx) + at.x;
    if (framesLayout) {
      const auto* line = reinterpret_cast<const uint32_t*>(image.data + static_cast<ptrdiff_t>(y) * image.bytes_per_line);
      for (int x = 0; x < image.width; ++x) row[x] = 0xFF000000 | line[x];
      continue;
    }
    for (int x = 0; x < image.width; ++x) {
      const unsigned long pixel = XGetPixel(&image, x, y);
      row[x] = 0xFF000000 | red.Read(pixel) << 16 | green.Read(pixel) << 8 | blue.Read(pixel);
    }
  }
}

bool ReadXScreen(Display* d, const RECT& area, SFrame& frame) {
  const Window root = DefaultRootWindow(d);
  XWindowAttributes rootAttributes{};
  if (!XGetWindowAttributes(d, root, &rootAttributes)) return false;
  frame.size = SIZE{area.right - area.left, area.bottom - area.top};
  frame.pixels.assign(static_cast<size_t>(frame.size.cx) * static_cast<size_t>(frame.size.cy), 0xFF000000);
  const LONG left = std::max<LONG>(area.left, 0);
  const LONG top = std::max<LONG>(area.top, 0);
  const LONG right = std::min<LONG>(area.right, rootAttributes.width);
  const LONG bottom = std::min<LONG>(area.bottom, rootAttributes.height);
  if (right <= left || bottom <= top) return true;
  // What earlier requests of this connection drew must be on the screen first.
  XSync(d, False);
  XImage* image = XGetImage(d, root, static_cast<int>(left), static_cast<int>(top), static_cast<unsigned>(right - left),
                            static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  CopyXImage(*image, frame, POINT{left - area.left, top - area.top});
  XDestroyImage(image);
  return true;
}

}  // namespace orva::win
