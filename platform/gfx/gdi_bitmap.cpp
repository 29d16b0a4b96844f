#include <cstring>

#include "platform/gfx/gdi.h"
#include "platform/gfx/gdi_objects.h"
#include "platform/win/last_error.h"

using namespace orva::gfx;

namespace {

constexpr int kMaxSide = 1 << 15;

HBITMAP Fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

SurfacePtr CopyOf(HBITMAP handle) {
  auto* bitmap = dynamic_cast<CGdiBitmap*>(handle);
  return bitmap && bitmap->surface ? bitmap->surface->Clone() : nullptr;
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC /*dc*/, int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  auto surface = CSurface::Create(width, height);
  if (!surface) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  // A new screen-compatible bitmap shows black.
  cairo_t* cr = cairo_create(surface->Cairo());
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  surface->Flush();
  return new CGdiBitmap(std::move(surface));
}

HBITMAP CreateDIBSection(HDC /*dc*/, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD /*offset*/) {
  if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const BITMAPINFOHEADER& header = info->bmiHeader;
  const LONG width = header.biWidth;
  const LONG height = -header.biHeight;
  if (header.biBitCount != 32 || header.biCompression != BI_RGB || width <= 0 || height <= 0 || width > kMaxSide ||
      height > kMaxSide) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const int stride = width * 4;
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  std::unique_ptr<uint8_t[]> memory(new (std::nothrow) uint8_t[bytes]);
  if (!memory) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  std::memset(memory.get(), 0, bytes);
  auto surface = CSurface::Wrap(memory.get(), width, height, stride);
  if (!surface) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  if (bits != nullptr) {
    *bits = memory.get();
  }
  return new CGdiBitmap(std::move(surface), std::move(memory));
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  CDeviceContext* to = ContextOf(dest);
  CDeviceContext* from = ContextOf(source);
  if (to == nullptr || from == nullptr) {
    return FALSE;
  }
  if ((rop & ~CAPTUREBLT) != SRCCOPY) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  // Copying a bitmap onto itself must read the pixels before they are overwritten.
  SurfacePtr pixels = to->Surface() == from->Surface() ? from->Surface()->Clone() : from->Surface();
  to->Paint([&](cairo_t* cr) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, pixels->Cairo(), x - sourceX, y - sourceY);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
  });
  return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  CDeviceContext* context = ContextOf(dc);
  if (context == nullptr || !context->Surface()->Contains(x, y)) {
    return CLR_INVALID;
  }
  return ColorRefFromArgb(context->Surface()->GetArgb(x, y));
}

HICON CreateIconIndirect(const ICONINFO* info) {
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  SurfacePtr color = CopyOf(info->hbmColor);
  SurfacePtr mask = CopyOf(info->hbmMask);
  if (!color && !mask) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  POINT hotspot;
  hotspot.x = static_cast<LONG>(info->xHotspot);
  hotspot.y = static_cast<LONG>(info->yHotspot);
  return new CGdiIcon(std::move(color), std::move(mask), hotspot, info->fIcon != FALSE);
}

BOOL GetIconInfo(HICON handle, ICONINFO* info) {
  auto* icon = dynamic_cast<CGdiIcon*>(handle);
  if (icon == nullptr || info == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  info->fIcon = icon->isIcon ? TRUE : FALSE;
  info->xHotspot = static_cast<DWORD>(icon->hotspot.x);
  info->yHotspot = static_cast<DWORD>(icon->hotspot.y);
  info->hbmColor = icon->color ? new CGdiBitmap(icon->color->Clone()) : nullptr;
  info->hbmMask = icon->mask ? new CGdiBitmap(icon->mask->Clone()) : nullptr;
  return TRUE;
}

BOOL DestroyIcon(HICON handle) {
  auto* icon = dynamic_cast<CGdiIcon*>(handle);
  if (icon == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete icon;
  return TRUE;
}
