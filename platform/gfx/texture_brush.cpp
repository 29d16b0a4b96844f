/*
 * Copies a rectangle of an image into a tile when the brush is made, and turns the tile, wrap mode
 * and transform into a cairo pattern on request. Mode and transform are applied in CreatePattern,
 * so changing them leaves the tile's pixels alone. A refused source leaves no tile, and the
 * pattern is then fully transparent.
 */
#include "platform/gfx/texture_brush.h"

namespace Gdiplus {
namespace {

// Mirrored tiling is plain repetition of a tile made of the picture and its mirror images.
orva::gfx::SurfacePtr MirroredTile(const orva::gfx::CSurface& tile, bool flipX, bool flipY) {
  const int w = tile.Width();
  const int h = tile.Height();
  auto out = orva::gfx::CSurface::Create(flipX ? 2 * w : w, flipY ? 2 * h : h);
  if (!out) {
    return nullptr;
  }
  cairo_t* cr = cairo_create(out->Cairo());
  // Bit 0 of copy mirrors in x and bit 1 in y. With flipX alone, copies 0 and 1 are drawn and 2
  // and 3 skipped.
  for (int copy = 0; copy < 4; ++copy) {
    const bool mirrorX = copy & 1;
    const bool mirrorY = copy & 2;
    if ((mirrorX && !flipX) || (mirrorY && !flipY)) {
      continue;
    }
    cairo_save(cr);
    // Together with the scale below, this sends x to 2w - x: for a width of 10, columns 0 to 10
    // land on 20 down to 10, so the mirror image meets the plain one at its edge.
    cairo_translate(cr, mirrorX ? 2.0 * w : 0, mirrorY ? 2.0 * h : 0);
    cairo_scale(cr, mirrorX ? -1 : 1, mirrorY ? -1 : 1);
    cairo_set_source_surface(cr, tile.Cairo(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  out->Flush();
  return out;
}

}  // namespace

// A null image yields a size of 0, which the last constructor refuses.
TextureBrush::TextureBrush(Image* image, WrapMode wrapMode)
    : TextureBrush(image, wrapMode, 0, 0, image ? static_cast<INT>(image->GetWidth()) : 0,
                   image ? static_cast<INT>(image->GetHeight()) : 0) {}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, const Rect& r)
    : TextureBrush(image, wrapMode, r.X, r.Y, r.Width, r.Height) {}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, INT x, INT y, INT width, INT height)
    : Brush(BrushTypeTextureFill), m_wrapMode(wrapMode) {
  const orva::gfx::SurfacePtr& source = image ? image->ActiveSurface() : nullptr;
  // The rectangle must lie wholly inside the picture: x 60 with width 50 reaches 110 and is
  // refused on a picture 100 wide.
  if (!source || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > source->Width() ||
      y + height > source->Height()) {
    SetStatus(InvalidParameter);
    return;
  }
  m_tile = orva::gfx::CSurface::Create(width, height);
  cairo_t* cr = cairo_create(m_tile->Cairo());
  // The negative offset brings picture pixel (x, y) to the tile's corner.
  cairo_set_source_surface(cr, source->Cairo(), -x, -y);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  m_tile->Flush();
}

Status TextureBrush::SetWrapMode(WrapMode wrapMode) {
  m_wrapMode = wrapMode;
  return Ok;
}

Status TextureBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) { return m_transform.Translate(dx, dy, order); }

Status TextureBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) { return m_transform.Scale(sx, sy, order); }

Status TextureBrush::SetTransform(const Matrix* matrix) {
  if (matrix == nullptr) {
    return InvalidParameter;
  }
  m_transform = *matrix;
  return Ok;
}

Status TextureBrush::ResetTransform() { return m_transform.Reset(); }

// The caller owns the pattern and destroys it. The pattern takes its own reference to the cairo
// surface, as a mirrored tile's handle ends with this call.
cairo_pattern_t* TextureBrush::CreatePattern() const {
  if (!m_tile) {
    return cairo_pattern_create_rgba(0, 0, 0, 0);
  }
  const bool flipX = m_wrapMode == WrapModeTileFlipX || m_wrapMode == WrapModeTileFlipXY;
  const bool flipY = m_wrapMode == WrapModeTileFlipY || m_wrapMode == WrapModeTileFlipXY;
  orva::gfx::SurfacePtr tile = flipX || flipY ? MirroredTile(*m_tile, flipX, flipY) : m_tile;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile->Cairo());
  cairo_pattern_set_extend(pattern, m_wrapMode == WrapModeClamp ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_REPEAT);
  // A pattern's matrix maps user space to pattern space: the inverse of where the brush puts its tile.
  cairo_matrix_t toPattern = m_transform.Cairo();
  // For a brush moved right by 5 the inverse subtracts 5, so user x 5 reads tile column 0. A
  // transform without an inverse, such as a scale by 0, leaves the pattern's matrix at identity.
  if (cairo_matrix_invert(&toPattern) == CAIRO_STATUS_SUCCESS) {
    cairo_pattern_set_matrix(pattern, &toPattern);
  }
  return pattern;
}

}  // namespace Gdiplus
