// What stands behind each GDI handle. Only the GDI calls and the bridges to the
// object model (Graphics on a DC, Bitmap from a GDI bitmap) look inside.
//
// An object selected into a device context cannot be deleted until it is
// deselected or the context goes; stock objects are never deleted.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/gdi_types.h"
#include "platform/gfx/path_data.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/text_layout.h"

namespace orva::gfx {

struct CGdiObjectState {
  int selections = 0;
  bool stock = false;
};

class CGdiBitmap : public HBITMAP__ {
 public:
  explicit CGdiBitmap(SurfacePtr surface, bool isSection = false)
      : surface(std::move(surface)), isSection(isSection) {}

  SurfacePtr surface;  // shared with any Graphics still drawing on it
  bool isSection;      // made by CreateDIBSection, so its bits are the caller's to see
  CGdiObjectState state;
};

class CGdiBrush : public HBRUSH__ {
 public:
  explicit CGdiBrush(COLORREF color, bool hollow = false) : color(color), hollow(hollow) {}
  COLORREF color;
  bool hollow;
  CGdiObjectState state;
};

class CGdiPen : public HPEN__ {
 public:
  explicit CGdiPen(const LOGPEN& pen) : pen(pen) {}
  LOGPEN pen;
  CGdiObjectState state;
};

class CGdiFont : public HFONT__ {
 public:
  explicit CGdiFont(const LOGFONTW& font) : font(font) {}
  TextFont ToTextFont() const;
  LOGFONTW font;
  CGdiObjectState state;
};

class CGdiRegion : public HRGN__ {
 public:
  explicit CGdiRegion(CPathData shape) : shape(std::move(shape)) {}
  CPathData shape;  // device pixels
  std::optional<RECT> box;  // the shape, when it is one rectangle
  CGdiObjectState state;
};

// Hands the window layer the reader of icon pixels (WM_SETICON); idempotent.
void EnsureIconPixelsReader();

class CGdiIcon : public HICON__ {
 public:
  CGdiIcon(SurfacePtr color, SurfacePtr mask, POINT hotspot, bool isIcon)
      : color(std::move(color)), mask(std::move(mask)), hotspot(hotspot), isIcon(isIcon) {
    EnsureIconPixelsReader();
  }
  SurfacePtr color;
  SurfacePtr mask;  // may be null: the colour's alpha is the shape
  POINT hotspot;
  bool isIcon;
};

// The state an object keeps for selection and deletion, or null for a handle this layer did not make.
CGdiObjectState* StateOf(HGDIOBJ object);

class CDeviceContext : public HDC__ {
 public:
  CDeviceContext();
  ~CDeviceContext() override;

  const SurfacePtr& Surface() const { return bitmap->surface; }
  // Runs one drawing step on the selected bitmap, inside the clip, without
  // smoothing. `reach`, when the step knows it, bounds the pixels it can
  // change; without it the whole clip counts as changed.
  void Paint(const std::function<void(cairo_t*)>& step, const RECT* reach = nullptr);
  // Something drew on the bitmap past Paint (a Graphics on this context): all of it may have changed.
  void TouchAll();

  CGdiBitmap* bitmap;
  CGdiBrush* brush;
  CGdiPen* pen;
  CGdiFont* font;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF backgroundColor = RGB(255, 255, 255);
  int backgroundMode = OPAQUE;
  POINT position;
  std::vector<ClipStep> clip;  // device pixels
  // The pixels drawing may have changed since the context was made (device
  // pixels, empty when nothing drew): a window's context presents only these.
  RECT touched{};
};

CDeviceContext* ContextOf(HDC dc);

}  // namespace orva::gfx
