/*
 * Builds pictures from blank canvases, files, encoded bytes and GDI handles, then reads and writes
 * their pixels. Sources that yield a single surface are wrapped by SingleFrame and handed to
 * Adopt, the same entry that decoded streams use, and the pixel calls work on whatever
 * ActiveSurface returns. LockBits and UnlockBits form a pair: the first hands out straight ARGB
 * rows and keeps the area and flags in m_lock, the second stores the rows back if writing was
 * asked for and clears m_lock. A picture holds one lock at a time.
 */
#include "platform/gfx/bitmap.h"

#include <cstring>

#include "platform/gfx/gdi_objects.h"

namespace Gdiplus {
namespace {

// A null surface gives an image without frames, so a failed creation or clone reaches Adopt as an
// empty picture.
orva::gfx::DecodedImage SingleFrame(orva::gfx::SurfacePtr surface) {
  orva::gfx::DecodedImage image;
  if (surface) {
    image.frames.push_back(std::move(surface));
  }
  return image;
}

// A copy with every pixel made fully opaque, for pictures whose source has no alpha.
orva::gfx::SurfacePtr OpaqueCopy(const orva::gfx::CSurface& source) {
  auto copy = source.Clone();
  if (!copy) {
    return nullptr;
  }
  for (int y = 0; y < copy->Height(); ++y) {
    // The stride counts bytes, so the row offset is added to the byte pointer before the cast to
    // whole pixels.
    auto* row = reinterpret_cast<uint32_t*>(copy->Data() + static_cast<ptrdiff_t>(y) * copy->Stride());
    for (int x = 0; x < copy->Width(); ++x) {
      // Only the top byte changes: 0x00336699 becomes 0xFF336699.
      row[x] |= 0xFF000000u;
    }
  }
  // The loop wrote straight to memory, so the surface has to be told that its pixels changed.
  copy->MarkDirty();
  return copy;
}

// The alpha says something unless every pixel has the same alpha of 0 or 255, which is
// what colour bitmaps drawn without alpha hold.
bool HasAlpha(const orva::gfx::CSurface& surface) {
  // Pending drawing must reach memory before the pixels are read directly.
  surface.Flush();
  const uint32_t first = *reinterpret_cast<const uint32_t*>(surface.Data()) >> 24;
  for (int y = 0; y < surface.Height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(surface.Data() + static_cast<ptrdiff_t>(y) * surface.Stride());
    for (int x = 0; x < surface.Width(); ++x) {
      // One pixel that differs from the first settles it, so a mix of 0 and 255 counts as alpha.
      if ((row[x] >> 24) != first) {
        return true;
      }
    }
  }
  return first != 0 && first != 0xFF;
}

}  // namespace

Bitmap::Bitmap(INT width, INT height, ::Gdiplus::PixelFormat format) {
  if (format != PixelFormat32bppARGB && format != PixelFormat32bppRGB) {
    SetStatus(InvalidParameter);
    return;
  }
  auto surface = orva::gfx::CSurface::Create(width, height);
  if (!surface) {
    // A null surface for a positive size is reported as OutOfMemory, whatever the cause.
    SetStatus(width <= 0 || height <= 0 ? InvalidParameter : OutOfMemory);
    return;
  }
  Adopt(SingleFrame(std::move(surface)));
}

Bitmap::Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement)
    : Image(filename, useEmbeddedColorManagement) {}

Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement) {
  return KeepIfLoaded(new Bitmap(filename, useEmbeddedColorManagement));
}

Bitmap* Bitmap::FromStream(std::span<const BYTE> bytes, BOOL /*useEmbeddedColorManagement*/) {
  auto* bitmap = new Bitmap();
  bitmap->Adopt(orva::gfx::DecodeImage(bytes));
  return KeepIfLoaded(bitmap);
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP handle, HPALETTE /*palette*/) {
  auto* source = dynamic_cast<orva::gfx::CGdiBitmap*>(handle);
  // The cast gives null for a null handle and for a GDI object of another kind.
  if (source == nullptr || !source->surface) {
    return nullptr;
  }
  auto* bitmap = new Bitmap();
  bitmap->Adopt(SingleFrame(OpaqueCopy(*source->surface)));
  return bitmap;
}

Bitmap* Bitmap::FromHICON(HICON handle) {
  auto* icon = dynamic_cast<orva::gfx::CGdiIcon*>(handle);
  if (icon == nullptr || !icon->color) {
    return nullptr;
  }
  orva::gfx::SurfacePtr pixels;
  // The mask is consulted only when the colour bitmap's alpha says nothing; with no mask either,
  // the pixels are copied unchanged.
  if (HasAlpha(*icon->color) || !icon->mask) {
    pixels = icon->color->Clone();
  } else {
    // The mask is white where the icon is transparent.
    pixels = OpaqueCopy(*icon->color);
    for (int y = 0; pixels && y < pixels->Height(); ++y) {
      for (int x = 0; x < pixels->Width(); ++x) {
        // The mask's own alpha byte is left out of the test: 0xFF000000 keeps the pixel,
        // 0xFFFFFFFF clears it.
        if ((icon->mask->GetArgb(x, y) & 0x00FFFFFF) != 0) {
          pixels->SetArgb(x, y, 0);
        }
      }
    }
  }
  auto* bitmap = new Bitmap();
  bitmap->Adopt(SingleFrame(std::move(pixels)));
  return bitmap;
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) const {
  const auto& surface = ActiveSurface();
  if (color == nullptr || !surface || !surface->Contains(x, y)) {
    return InvalidParameter;
  }
  color->SetValue(surface->GetArgb(x, y));
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
  const auto& surface = ActiveSurface();
  if (!surface || !surface->Contains(x, y)) {
    return InvalidParameter;
  }
  surface->SetArgb(x, y, color.GetValue());
  return Ok;
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, ::Gdiplus::PixelFormat format, BitmapData* lockedData) {
  const auto& surface = ActiveSurface();
  if (!surface || lockedData == nullptr || format != PixelFormat32bppARGB) {
    return InvalidParameter;
  }
  if (m_lock) {
    return WrongState;
  }
  Rect area = rect ? *rect : Rect(0, 0, surface->Width(), surface->Height());
  // The area is never clipped to the picture: in one 10 pixels wide, X 8 with Width 3 ends at 11
  // and is refused.
  if (area.X < 0 || area.Y < 0 || area.Width <= 0 || area.Height <= 0 || area.GetRight() > surface->Width() ||
      area.GetBottom() > surface->Height()) {
    return InvalidParameter;
  }
  m_lock = std::make_unique<Lock>();
  m_lock->rect = area;
  m_lock->flags = flags;
  const int stride = area.Width * 4;
  uint8_t* memory = nullptr;
  if (flags & ImageLockModeUserInputBuf) {
    // The caller's rows may be padded but not shorter than the area: 10 pixels need a stride of at
    // least 40 bytes.
    if (lockedData->Scan0 == nullptr || lockedData->Stride < stride) {
      // Without this reset the failed call would leave the picture locked.
      m_lock.reset();
      return InvalidParameter;
    }
    memory = static_cast<uint8_t*>(lockedData->Scan0);
  } else {
    // This buffer belongs to m_lock, so Scan0 is valid only until UnlockBits.
    m_lock->pixels.resize(static_cast<size_t>(area.Width) * static_cast<size_t>(area.Height));
    memory = reinterpret_cast<uint8_t*>(m_lock->pixels.data());
    lockedData->Stride = stride;
  }
  // Without the read flag the rows are not filled from the picture: the lock's own buffer holds
  // zeros, a caller's buffer what it held before. A later write-back stores those values wherever
  // the caller wrote nothing.
  if (flags & ImageLockModeRead) {
    surface->ReadStraight(area.X, area.Y, area.Width, area.Height, memory, lockedData->Stride);
  }
  lockedData->Width = static_cast<UINT>(area.Width);
  lockedData->Height = static_cast<UINT>(area.Height);
  lockedData->PixelFormat = PixelFormat32bppARGB;
  lockedData->Scan0 = memory;
  return Ok;
}

Status Bitmap::UnlockBits(BitmapData* lockedData) {
  if (!m_lock || lockedData == nullptr) {
    return WrongState;
  }
  if (m_lock->flags & ImageLockModeWrite) {
    const Rect& area = m_lock->rect;
    // The area comes from the lock but the address and stride come from the argument, so callers
    // pass the structure that LockBits filled in.
    ActiveSurface()->WriteStraight(area.X, area.Y, area.Width, area.Height,
                                   static_cast<const uint8_t*>(lockedData->Scan0), lockedData->Stride);
  }
  m_lock.reset();
  return Ok;
}

}  // namespace Gdiplus
