/*
 * Wraps cairo image surfaces and converts between straight colours and the premultiplied pixels
 * cairo stores. A surface gets its memory in one of three ways: Create lets cairo allocate it,
 * Adopt takes over a buffer, and View shares a rectangle of a parent. Code that touches pixels
 * directly calls Flush first, so that pending drawing has landed, and MarkDirty after writing, so
 * that cairo drops what it has cached. Straight colours go in through SetArgb and WriteStraight
 * and come out through GetArgb and ReadStraight.
 */
#include "platform/gfx/surface.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orva::gfx {
namespace {

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// One pixel: c * a / 255 rounded to nearest as Premultiply rounds, by a
// shift in place of the division (exact for every c * a up to 255 * 255).
uint32_t PremultipliedWord(const uint8_t* rgba) {
  const uint32_t a = rgba[3];
  auto scale = [a](uint32_t c) {
    // For c = 200 and a = 128, t is 25728; adding t >> 8, which is 100, gives 25828, and the final
    // shift gives 100.
    const uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
  };
  return (a << 24) | (scale(rgba[0]) << 16) | (scale(rgba[1]) << 8) | scale(rgba[2]);
}

#if defined(__SSE2__)
// Four pixels at once, each channel in a 16-bit lane with the same rounding;
// the alpha lane is multiplied by 255 so that it comes out as it went in.
__m128i PremultipliedFour(__m128i pixels) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i half = _mm_set1_epi16(128);
  auto premultiplyHalf = [&](__m128i lanes) {
    // Copies each pixel's alpha into all four of its lanes; the next line puts 255 in the alpha
    // lane itself.
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, 0xFF), 0xFF);
    alpha = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLanes);
    // The largest product, 255 * 255 + 128 = 65153, still fits an unsigned 16-bit lane, as does
    // the sum on the next line. The shifts must therefore be the logical kind.
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(lanes, alpha), half);
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    // R,G,B,A to the surface's B,G,R,A.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
  };
  // Results are at most 255, so packing back to bytes never saturates.
  return _mm_packus_epi16(premultiplyHalf(_mm_unpacklo_epi8(pixels, zero)),
                          premultiplyHalf(_mm_unpackhi_epi8(pixels, zero)));
}
#endif

}  // namespace

// Opaque and clear pixels skip the arithmetic. A clear pixel becomes 0 and so loses its colour for
// good.
uint32_t Premultiply(uint32_t argb) {
  uint32_t a = Channel(argb, 24);
  if (a == 0xFF) {
    return argb;
  }
  if (a == 0) {
    return 0;
  }
  auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale(Channel(argb, 16)) << 16) | (scale(Channel(argb, 8)) << 8) | scale(Channel(argb, 0));
}

void PremultiplyRgba(const uint8_t* rgba, uint32_t* out, size_t count) {
  // Every skin image is decoded through here, and most of a caption image's
  // pixels are translucent plates, so the arithmetic runs without branches,
  // four pixels at a time where the processor allows.
  size_t done = 0;
#if defined(__SSE2__)
  // Stops while fewer than four pixels remain, so it never reads or writes past the end; the loop
  // below finishes the rest, or does all of them without SSE2.
  for (; done + 4 <= count; done += 4) {
    // True only when all four alphas are 0. The zeros stored then are what the multiplication
    // would give, whatever colour the bytes held.
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + done * 4));
    // Clear runs, the most common pixels of an icon, are stored as they are found.
    const bool clear = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(four, 24), _mm_setzero_si128())) == 0xFFFF;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), clear ? _mm_setzero_si128() : PremultipliedFour(four));
  }
#endif
  for (; done < count; ++done) out[done] = PremultipliedWord(rgba + done * 4);
}

// Premultiplying loses precision, so a round trip may be off a little: 200 at alpha 128 is stored
// as 100 and comes back as 199.
uint32_t Unpremultiply(uint32_t pixel) {
  uint32_t a = Channel(pixel, 24);
  if (a == 0xFF) {
    return pixel;
  }
  if (a == 0) {
    return 0;
  }
  // The cap matters for pixels whose colour exceeds their alpha, which would otherwise spill into
  // the next channel.
  auto scale = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (scale(Channel(pixel, 16)) << 16) | (scale(Channel(pixel, 8)) << 8) | scale(Channel(pixel, 0));
}

std::shared_ptr<CSurface> CSurface::Create(int width, int height) {
  if (width <= 0 || height <= 0) {
    return nullptr;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // cairo reports failure through an error surface, not a null pointer.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return std::shared_ptr<CSurface>(new CSurface(surface));
}

// The stride is in bytes and may exceed the row, but not fall below cairo's minimum for the width.
std::shared_ptr<CSurface> CSurface::Adopt(PixelMemory bits, int width, int height, int stride) {
  if (bits == nullptr || width <= 0 || height <= 0 ||
      stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) {
    return nullptr;
  }
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(bits.get(), CAIRO_FORMAT_ARGB32, width, height, stride);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  std::shared_ptr<CSurface> adopted(new CSurface(surface));
  // cairo only borrows the memory, so the buffer is kept for as long as the surface lives.
  adopted->m_ownedBits = std::move(bits);
  return adopted;
}

// Nothing is copied: drawing in the view changes the parent. The rectangle must lie wholly inside
// the parent, or the result is null.
std::shared_ptr<CSurface> CSurface::View(std::shared_ptr<CSurface> parent, int x, int y, int width, int height) {
  if (!parent || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > parent->m_width ||
      y + height > parent->m_height) {
    return nullptr;
  }
  parent->Flush();
  // With a stride of 400, the view at (3, 2) starts 2 * 400 + 3 * 4 = 812 bytes in. The view keeps
  // the parent's stride, so its rows step over the pixels beside it.
  uint8_t* origin = parent->m_data + static_cast<ptrdiff_t>(y) * parent->m_stride + static_cast<ptrdiff_t>(x) * 4;
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(origin, CAIRO_FORMAT_ARGB32, width, height, parent->m_stride);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  std::shared_ptr<CSurface> view(new CSurface(surface));
  // Keeps the parent, and with it the shared pixels, alive as long as the view.
  view->m_parent = std::move(parent);
  return view;
}

// Takes over the caller's reference to the surface, which the destructor gives back.
CSurface::CSurface(cairo_surface_t* surface)
    : m_surface(surface),
      m_width(cairo_image_surface_get_width(surface)),
      m_height(cairo_image_surface_get_height(surface)),
      m_stride(cairo_image_surface_get_stride(surface)),
      m_data(cairo_image_surface_get_data(surface)) {}

// The body runs before the members are destroyed, so cairo lets go of the pixels before the owned
// buffer or the parent is released.
CSurface::~CSurface() { cairo_surface_destroy(m_surface); }

// A point outside reads as 0, the same as a clear pixel.
uint32_t CSurface::GetArgb(int x, int y) const {
  if (!Contains(x, y)) {
    return 0;
  }
  Flush();
  return Unpremultiply(Row(y)[x]);
}

void CSurface::SetArgb(int x, int y, uint32_t argb) {
  if (!Contains(x, y)) {
    return;
  }
  Flush();
  Row(y)[x] = Premultiply(argb);
  MarkDirty();
}

void CSurface::MarkDirty() const { cairo_surface_mark_dirty(m_surface); }

void CSurface::Flush() const { cairo_surface_flush(m_surface); }

std::shared_ptr<CSurface> CSurface::Clone() const {
  auto copy = Create(m_width, m_height);
  if (!copy) {
    return nullptr;
  }
  Flush();
  // Row by row, because the strides can differ: a view has its parent's, the copy its own. Cloning
  // a view thus gives independent pixels.
  for (int y = 0; y < m_height; ++y) {
    std::memcpy(copy->Row(y), Row(y), static_cast<size_t>(m_width) * 4);
  }
  copy->MarkDirty();
  return copy;
}

// The rectangle is not checked and must lie inside the surface. The stride is that of the output
// buffer, in bytes.
void CSurface::ReadStraight(int x, int y, int width, int height, uint8_t* out, int stride) const {
  Flush();
  for (int row = 0; row < height; ++row) {
    const uint32_t* src = Row(y + row) + x;
    auto* dst = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(row) * stride);
    for (int col = 0; col < width; ++col) {
      dst[col] = Unpremultiply(src[col]);
    }
  }
}

// As with ReadStraight, the caller keeps the rectangle inside the surface; the stride describes
// the input buffer.
void CSurface::WriteStraight(int x, int y, int width, int height, const uint8_t* in, int stride) {
  Flush();
  for (int row = 0; row < height; ++row) {
    const auto* src = reinterpret_cast<const uint32_t*>(in + static_cast<ptrdiff_t>(row) * stride);
    uint32_t* dst = Row(y + row) + x;
    for (int col = 0; col < width; ++col) {
      dst[col] = Premultiply(src[col]);
    }
  }
  MarkDirty();
}

}  // namespace orva::gfx
