// A picture with pixels the program writes: a blank 32-bit ARGB canvas, a
// decoded file, or a copy of a GDI bitmap.
#pragma once

#include "platform/gfx/gdi_types.h"
#include "platform/gfx/image.h"

namespace Gdiplus {

class Bitmap : public Image {
 public:
  Bitmap(INT width, INT height, ::Gdiplus::PixelFormat format = PixelFormat32bppARGB);
  explicit Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);

  static Bitmap* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  static Bitmap* FromStream(std::span<const BYTE> bytes, BOOL useEmbeddedColorManagement = FALSE);
  // GDI bitmaps carry no alpha: the copy is opaque.
  static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette);
  // The colour bitmap's alpha is kept when it has any; otherwise the mask decides.
  static Bitmap* FromHICON(HICON icon);

  Status GetPixel(INT x, INT y, Color* color) const;
  Status SetPixel(INT x, INT y, const Color& color);

  // Straight 32-bit ARGB rows; what was written is stored back by UnlockBits
  // when the lock asked for writing.
  Status LockBits(const Rect* rect, UINT flags, ::Gdiplus::PixelFormat format, BitmapData* lockedData);
  Status UnlockBits(BitmapData* lockedData);

 private:
  Bitmap() = default;

  struct Lock {
    Rect rect;
    UINT flags = 0;
    std::vector<uint32_t> pixels;
  };
  std::unique_ptr<Lock> m_lock;
};

}  // namespace Gdiplus
