// A 32-bit pixel buffer that cairo draws into: the storage behind every bitmap,
// image frame, memory DC and DIB section.
//
// Pixels are kept the way cairo keeps them (premultiplied alpha, native-endian
// 0xAARRGGBB words, so bytes B,G,R,A in memory, which is also the layout of a
// 32-bit top-down DIB). The accessors here speak straight (unpremultiplied) ARGB,
// which is what callers of the drawing API see. A surface is shared by whoever
// draws on it (a bitmap and the graphics made from it) and lives until the last
// holder lets go; it is not safe to draw on one surface from two threads.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace orva::gfx {

// Pixel memory a surface takes over, with the call that frees it.
using PixelMemory = std::unique_ptr<uint8_t[], void (*)(uint8_t*)>;

uint32_t Premultiply(uint32_t argb);
uint32_t Unpremultiply(uint32_t pixel);
// `count` pixels of straight R,G,B,A bytes, as decoders hand them back, as
// premultiplied surface words, each the word Premultiply gives; `out` may be
// the memory of `rgba` itself.
void PremultiplyRgba(const uint8_t* rgba, uint32_t* out, size_t count);

class CSurface {
 public:
  // A transparent surface; null when the size is not positive or memory runs out.
  static std::shared_ptr<CSurface> Create(int width, int height);
  // A surface over memory whose address callers keep (a DIB section's bits); the
  // memory lives as long as the surface.
  static std::shared_ptr<CSurface> Adopt(PixelMemory bits, int width, int height, int stride);

  // A surface over a rectangle of `parent`'s pixels (drawing on it draws on the
  // parent); it keeps the parent alive. Null when the rectangle is not inside.
  static std::shared_ptr<CSurface> View(std::shared_ptr<CSurface> parent, int x, int y, int width, int height);

  ~CSurface();
  CSurface(const CSurface&) = delete;
  CSurface& operator=(const CSurface&) = delete;

  cairo_surface_t* Cairo() const { return m_surface; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int Stride() const { return m_stride; }
  uint8_t* Data() const { return m_data; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

  uint32_t GetArgb(int x, int y) const;
  void SetArgb(int x, int y, uint32_t argb);

  // Call after writing the memory directly, before cairo reads it again.
  void MarkDirty() const;
  // Call before reading the memory directly, after cairo drew on it.
  void Flush() const;

  std::shared_ptr<CSurface> Clone() const;
  // Straight ARGB rows, top first, `stride` bytes apart.
  void ReadStraight(int x, int y, int width, int height, uint8_t* out, int stride) const;
  void WriteStraight(int x, int y, int width, int height, const uint8_t* in, int stride);

 private:
  CSurface(cairo_surface_t* surface);

  uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(m_data + static_cast<ptrdiff_t>(y) * m_stride); }

  cairo_surface_t* m_surface;
  int m_width;
  int m_height;
  int m_stride;
  uint8_t* m_data;
  PixelMemory m_ownedBits{nullptr, nullptr};
  std::shared_ptr<CSurface> m_parent;
};

using SurfacePtr = std::shared_ptr<CSurface>;

}  // namespace orva::gfx
