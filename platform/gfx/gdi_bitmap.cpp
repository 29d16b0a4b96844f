/*
 * Creates bitmaps and icons and moves pixels between device contexts. BitBlt, StretchBlt and
 * AlphaBlend check their arguments, describe the work as two boxes and a BlitMode, and leave the
 * drawing to Blit, which paints the source as a cairo pattern through the target context.
 * CreateIconIndirect and GetIconInfo both copy surfaces, so an icon made here shares no pixels
 * with the caller's bitmaps.
 */
#include <algorithm>
#include <cstring>

#include "platform/gfx/decoded_image.h"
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

struct Box {
  int x, y, width, height;
};

struct BlitMode {
  bool blend = false;          // over what is there, rather than replacing it
  double alpha = 1;            // applied to every source pixel
  bool useSourceAlpha = true;  // false: the source's alpha byte is ignored
};

// The defaults replace the target's pixels at full strength and carry the source's alpha byte
// along.
BlitMode CopyPixels() { return BlitMode{}; }

// Copies or blends a box of one context's bitmap onto a box of another's, scaling
// when the sizes differ; the source's edge pixels repeat outward so a stretched
// slice does not fade at its borders.
BOOL Blit(HDC dest, Box to, HDC source, Box from, const BlitMode& mode) {
  CDeviceContext* target = ContextOf(dest);
  CDeviceContext* origin = ContextOf(source);
  if (target == nullptr || origin == nullptr) {
    return FALSE;
  }
  // An empty box counts as success with nothing drawn. A negative target size goes on and mirrors
  // the picture, while a negative source size draws nothing.
  if (to.width == 0 || to.height == 0 || from.width <= 0 || from.height <= 0) {
    return TRUE;
  }
  // Copying a bitmap onto itself must read the pixels before they are overwritten.
  SurfacePtr pixels = target->Surface() == origin->Surface() ? origin->Surface()->Clone() : origin->Surface();
  // The pixel memory may be read directly below, so pending drawing has to be in it first.
  pixels->Flush();
  // To ignore alpha, the same memory is viewed as RGB24, where cairo takes every pixel as opaque.
  // That view copies nothing, so pixels must outlive it. The other branch takes an extra
  // reference, so that one destroy at the end suits both cases.
  cairo_surface_t* whole = mode.useSourceAlpha
                               ? cairo_surface_reference(pixels->Cairo())
                               : cairo_image_surface_create_for_data(pixels->Data(), CAIRO_FORMAT_RGB24,
                                                                     pixels->Width(), pixels->Height(),
                                                                     pixels->Stride());
  // Cutting out the slice first makes the edge padding repeat the slice's own border; on the whole
  // surface, scaling would mix in neighbouring pixels.
  cairo_surface_t* part = cairo_surface_create_for_rectangle(whole, from.x, from.y, from.width, from.height);
  // Min and max put the edges in order when a size is negative: x 100 with width -50 covers 50 to
  // 100.
  const RECT reach{std::min(to.x, to.x + to.width), std::min(to.y, to.y + to.height), std::max(to.x, to.x + to.width),
                   std::max(to.y, to.y + to.height)};
  target->Paint([&](cairo_t* cr) {
    cairo_rectangle(cr, to.x, to.y, to.width, to.height);
    // The padded pattern has no end, so the clip is what confines the paint to the target box.
    cairo_clip(cr);
    cairo_translate(cr, to.x, to.y);
    // The pattern is drawn in source units: 10 pixels stretched to 40 give a scale of 4, and a
    // width of -40 gives -4, which draws leftwards from to.x.
    cairo_scale(cr, static_cast<double>(to.width) / from.width, static_cast<double>(to.height) / from.height);
    cairo_set_source_surface(cr, part, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // At equal size nothing needs interpolating, and the nearest filter keeps the pixels exact.
    if (to.width == from.width && to.height == from.height) {
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    }
    if (!mode.blend) {
      // Cairo blends over the target by default; this operator replaces the pixels, alpha
      // included.
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    }
    cairo_paint_with_alpha(cr, mode.alpha);
  }, &reach);
  cairo_surface_destroy(part);
  cairo_surface_destroy(whole);
  return TRUE;
}

// A null handle, another kind of object and a bitmap without a surface all give null.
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
  // This source colour is opaque, so the pixels become 0xFF000000 rather than transparent black.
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
  // A top-down section states its height as a negative number: -600 gives 600 rows here, while a
  // bottom-up 600 turns into -600 and is refused below.
  const LONG height = -header.biHeight;
  if (header.biBitCount != 32 || header.biCompression != BI_RGB || width <= 0 || height <= 0 || width > kMaxSide ||
      height > kMaxSide) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const int stride = width * 4;
  // Sides of up to 32768 keep the stride within 131072, but the whole block can reach 2^32 bytes,
  // too many for an int.
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  std::unique_ptr<uint8_t[]> memory(new (std::nothrow) uint8_t[bytes]);
  if (!memory) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  std::memset(memory.get(), 0, bytes);
  // Taken before release(), which leaves memory empty.
  uint8_t* address = memory.get();
  // The surface's memory owner takes over the block together with a deleter that matches the array
  // new.
  auto surface = CSurface::Adopt(PixelMemory(memory.release(), [](uint8_t* p) { delete[] p; }), width, height, stride);
  if (!surface) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  // Reached only on success, so a failed call leaves the caller's pointer unchanged.
  if (bits != nullptr) {
    *bits = address;
  }
  return new CGdiBitmap(std::move(surface), true);
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  // CAPTUREBLT is accepted and changes nothing; any raster operation other than a plain copy is
  // refused.
  if ((rop & ~CAPTUREBLT) != SRCCOPY) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  return Blit(dest, {x, y, width, height}, source, {sourceX, sourceY, width, height}, CopyPixels());
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
  if ((rop & ~CAPTUREBLT) != SRCCOPY) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  return Blit(dest, {x, y, width, height}, source, {sourceX, sourceY, sourceWidth, sourceHeight}, CopyPixels());
}

BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend) {
  // Negative sizes are refused here, so this call cannot mirror as StretchBlt can.
  if (blend.BlendOp != AC_SRC_OVER || width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  BlitMode mode;
  mode.blend = true;
  // 255 becomes 1.0 and 128 about 0.5; with AC_SRC_ALPHA this multiplies each pixel's own alpha.
  mode.alpha = blend.SourceConstantAlpha / 255.0;
  mode.useSourceAlpha = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
  return Blit(dest, {x, y, width, height}, source, {sourceX, sourceY, sourceWidth, sourceHeight}, mode);
}

COLORREF GetPixel(HDC dc, int x, int y) {
  CDeviceContext* context = ContextOf(dc);
  if (context == nullptr || !context->Surface()->Contains(x, y)) {
    // A real colour has a zero top byte, so it can't be mistaken for CLR_INVALID.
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
  // One of the two bitmaps may be missing, and a handle that is no bitmap counts as missing.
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
  // A bitmap the icon lacks comes back as null.
  info->hbmColor = icon->color ? new CGdiBitmap(icon->color->Clone()) : nullptr;
  info->hbmMask = icon->mask ? new CGdiBitmap(icon->mask->Clone()) : nullptr;
  return TRUE;
}

BOOL DestroyIcon(HICON handle) {
  auto* icon = dynamic_cast<CGdiIcon*>(handle);
  // A handle of another kind is refused rather than deleted.
  if (icon == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete icon;
  return TRUE;
}

namespace orva::gfx {

std::vector<uint8_t> EncodeBitmapImage(HBITMAP handle, ImageFormat format) {
  auto* bitmap = dynamic_cast<CGdiBitmap*>(handle);
  if (bitmap == nullptr || !bitmap->surface) return {};
  return EncodeImage(*bitmap->surface, format);
}

}  // namespace orva::gfx
