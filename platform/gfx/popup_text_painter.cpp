/*
 * Measures and draws one-line popup texts straight into a caller's pixel buffer. Measure and Draw
 * lay the text out with the same font and SingleLine options, so a box sized by the first fits the
 * second. InstallPopupTextPainter registers a single painter with the window layer.
 */
#include "platform/gfx/popup_text_painter.h"

#include <cairo.h>

#include <cmath>

#include "platform/gfx/text_layout.h"
#include "platform/win/popup_text.h"

namespace orva::gfx {

namespace {

TextFont PopupFont() {
  TextFont font;
  font.pixelSize = 12;  // the GUI font's size
  return font;
}

class CPopupTextPainter : public orva::win::IPopupTextPainter {
 public:
  SIZE Measure(std::wstring_view text) override {
    CTextLayout layout(text, PopupFont(), SingleLine(0, 0));
    // Rounds up so that the last fraction of a pixel is not cut off: 40.2 becomes 41.
    return SIZE{static_cast<LONG>(std::ceil(layout.Width())), static_cast<LONG>(std::ceil(layout.Height()))};
  }

  void Draw(uint32_t* pixels, SIZE size, const RECT& box, std::wstring_view text, uint32_t argb) override {
    if (!pixels || size.cx <= 0 || size.cy <= 0 || box.right <= box.left || box.bottom <= box.top) return;
    // Draws directly in the caller's memory, which must hold size.cy rows of size.cx premultiplied
    // pixels without padding.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, size.cx, size.cy, size.cx * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          ((argb >> 24) & 0xFF) / 255.0);
    CTextLayout layout(text, PopupFont(), SingleLine(box.right - box.left, box.bottom - box.top));
    layout.Draw(cr, box.left, box.top);
    cairo_destroy(cr);
    // Drawing must have reached the buffer before the caller reads it.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
  }

 private:
  static TextOptions SingleLine(double width, double height) {
    TextOptions options;
    options.width = width;
    options.height = height;
    options.singleLine = true;
    // A width of 0 means measuring, where the full text counts and nothing may be shortened.
    options.ellipsis = width > 0 ? TextEllipsis::End : TextEllipsis::None;
    options.lineAlign = TextAlign::Center;
    return options;
  }
};

}  // namespace

bool InstallPopupTextPainter() {
  // Static, because the window layer is given its address; repeated calls pass the same object.
  static CPopupTextPainter painter;
  orva::win::InstallPopupTextPainter(&painter);
  return true;
}

}  // namespace orva::gfx
