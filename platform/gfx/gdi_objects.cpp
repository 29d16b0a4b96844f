/*
 * Makes, selects and deletes the objects behind GDI handles, and runs drawing steps on a device
 * context's bitmap. SelectObject swaps an object into its slot in the context and returns the one
 * it displaced, moving the selections counts along; DeleteObject refuses while a count is above
 * zero. A context starts out with stock objects, which are shared, uncounted and never freed.
 * Paint gives each step a fresh cairo context with the clip applied, and adds the pixels it may
 * have changed to touched.
 */
#include "platform/gfx/gdi_objects.h"

#include <cmath>
#include <cstring>
#include <cwchar>

#include "platform/gfx/font_registry.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/wide_text.h"
#include "platform/win/last_error.h"
#include "platform/win/rect_math.h"

namespace orva::gfx {
namespace {

// The flag makes Select and Deselect skip the object, DeleteObject leave it alone and, for a
// bitmap, Paint draw nothing.
template <typename T>
T* Stock(T* object) {
  object->state.stock = true;
  return object;
}

CGdiBitmap* StockBitmap() {
  // What a new memory context holds before a bitmap is selected: one black pixel.
  static CGdiBitmap* bitmap = [] {
    auto surface = CSurface::Create(1, 1);
    surface->SetArgb(0, 0, 0xFF000000);
    return Stock(new CGdiBitmap(surface));
  }();
  return bitmap;
}

LOGFONTW DefaultGuiFont() {
  LOGFONTW font;
  font.lfHeight = -12;
  std::wcsncpy(font.lfFaceName, L"Sans", LF_FACESIZE - 1);
  return font;
}

LOGPEN PenOf(UINT style, LONG width, COLORREF color) {
  LOGPEN pen;
  pen.lopnStyle = style;
  pen.lopnWidth.x = width;
  pen.lopnColor = color;
  return pen;
}

// Stock objects are shared by every thread's contexts and never deleted, so they are not counted.
template <typename T>
void Select(T* object) {
  if (!object->state.stock) {
    ++object->state.selections;
  }
}

template <typename T>
void Deselect(T* object) {
  if (!object->state.stock && object->state.selections > 0) {
    --object->state.selections;
  }
}

// Takes the slot by reference and counts the new object before releasing the old. Reselecting the
// same object moves its count from 1 to 2 and back to 1.
template <typename T>
HGDIOBJ Swap(T*& slot, T* replacement) {
  T* previous = slot;
  Select(replacement);
  Deselect(previous);
  slot = replacement;
  return previous;
}

}  // namespace

// Each class carries its own state member and HGDIOBJ__ has none, so the casts try them in turn. A
// new kind of drawing object needs a line here, or DeleteObject rejects it.
CGdiObjectState* StateOf(HGDIOBJ object) {
  if (auto* p = dynamic_cast<CGdiBitmap*>(object)) return &p->state;
  if (auto* p = dynamic_cast<CGdiBrush*>(object)) return &p->state;
  if (auto* p = dynamic_cast<CGdiPen*>(object)) return &p->state;
  if (auto* p = dynamic_cast<CGdiFont*>(object)) return &p->state;
  if (auto* p = dynamic_cast<CGdiRegion*>(object)) return &p->state;
  return nullptr;
}

TextFont CGdiFont::ToTextFont() const {
  TextFont text;
  std::wstring face(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE));
  auto family = FindFamily(face);
  // The family is settled first because EmPerCellHeight is handed this half-filled text. An
  // unknown face falls back to Sans.
  text.family = family ? *family : "Sans";
  text.pixelSize = 12;
  // Zero keeps the 12 set above, -16 gives 16 pixels, and 20 with a ratio of 0.8 also gives 16.
  if (font.lfHeight < 0) {
    text.pixelSize = -font.lfHeight;
  } else if (font.lfHeight > 0) {
    // A positive height is the whole cell, ascent and descent together.
    text.pixelSize = font.lfHeight * EmPerCellHeight(text);
  }
  text.bold = font.lfWeight >= 600;
  text.italic = font.lfItalic != 0;
  text.underline = font.lfUnderline != 0;
  text.strikeout = font.lfStrikeOut != 0;
  return text;
}

CDeviceContext::CDeviceContext()
    : bitmap(StockBitmap()),
      brush(static_cast<CGdiBrush*>(GetStockObject(WHITE_BRUSH))),
      pen(static_cast<CGdiPen*>(GetStockObject(BLACK_PEN))),
      font(static_cast<CGdiFont*>(GetStockObject(DEFAULT_GUI_FONT))) {
  Select(bitmap);
  Select(brush);
  Select(pen);
  Select(font);
}

// The context does not own what is selected. It only gives up its counts, after which DeleteObject
// can free the objects.
CDeviceContext::~CDeviceContext() {
  Deselect(bitmap);
  Deselect(brush);
  Deselect(pen);
  Deselect(font);
}

void CDeviceContext::Paint(const std::function<void(cairo_t*)>& step, const RECT* reach) {
  // The default one-pixel bitmap is shared by every context on every thread: it takes no drawing.
  if (bitmap->state.stock) {
    return;
  }
  const SurfacePtr& surface = Surface();
  surface->MarkDirty();
  cairo_t* cr = cairo_create(surface->Cairo());
  ApplyClip(cr, clip);
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  RECT area{static_cast<LONG>(std::floor(x1)), static_cast<LONG>(std::floor(y1)), static_cast<LONG>(std::ceil(x2)),
            static_cast<LONG>(std::ceil(y2))};
  // The reach affects the record, not the drawing: the step still runs in full, so a reach that is
  // too small would leave changed pixels out of touched. One that misses the clip adds an empty
  // area.
  if (reach && !orva::win::IntersectRect(&area, &area, reach)) area = RECT{};
  touched = orva::win::UnionRect(touched, area);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  step(cr);
  cairo_destroy(cr);
  surface->Flush();
}

void CDeviceContext::TouchAll() {
  if (!bitmap->state.stock) touched = orva::win::UnionRect(touched, RECT{0, 0, Surface()->Width(), Surface()->Height()});
}

CDeviceContext* ContextOf(HDC dc) {
  auto* context = dynamic_cast<CDeviceContext*>(dc);
  if (context == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
  }
  return context;
}

}  // namespace orva::gfx

using namespace orva::gfx;

// The argument is ignored. The new context holds the one-pixel stock bitmap, so drawing has no
// effect until SelectObject gives it another.
HDC CreateCompatibleDC(HDC /*dc*/) { return new CDeviceContext(); }

BOOL DeleteDC(HDC dc) {
  auto* context = ContextOf(dc);
  if (context == nullptr) {
    return FALSE;
  }
  delete context;
  return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  auto* context = ContextOf(dc);
  if (context == nullptr || object == nullptr) {
    return nullptr;
  }
  if (auto* bitmap = dynamic_cast<CGdiBitmap*>(object)) {
    // A bitmap can be in one context at a time.
    if (bitmap->state.selections > 0 && bitmap != context->bitmap) {
      // A bitmap already in this context passes, though its count is 1. The stock bitmap's count
      // stays 0, so many contexts can hold it.
      return nullptr;
    }
    // The clip steps are in the old bitmap's pixels, so they do not carry over.
    context->clip.clear();
    return Swap(context->bitmap, bitmap);
  }
  if (auto* brush = dynamic_cast<CGdiBrush*>(object)) return Swap(context->brush, brush);
  if (auto* pen = dynamic_cast<CGdiPen*>(object)) return Swap(context->pen, pen);
  if (auto* font = dynamic_cast<CGdiFont*>(object)) return Swap(context->font, font);
  if (auto* region = dynamic_cast<CGdiRegion*>(object)) {
    SelectClipRgn(dc, region);
    // Regions have no slot and are not counted, so null comes back here even on success.
    return nullptr;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
  CGdiObjectState* state = StateOf(object);
  if (state == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (state->stock) {
    return TRUE;
  }
  if (state->selections > 0) {
    return FALSE;
  }
  delete object;
  return TRUE;
}

// A null out asks for the size needed, and a buffer that is too small gives 0. Bitmaps and fonts
// are the kinds it answers for; another object sets the invalid-handle error.
int GetObjectW(HGDIOBJ object, int size, void* out) {
  if (auto* bitmap = dynamic_cast<CGdiBitmap*>(object)) {
    if (out == nullptr) {
      return static_cast<int>(sizeof(BITMAP));
    }
    if (size < static_cast<int>(sizeof(BITMAP))) {
      return 0;
    }
    BITMAP info;
    info.bmWidth = bitmap->surface->Width();
    info.bmHeight = bitmap->surface->Height();
    info.bmWidthBytes = bitmap->surface->Stride();
    info.bmBits = bitmap->isSection ? bitmap->surface->Data() : nullptr;
    std::memcpy(out, &info, sizeof(info));
    return static_cast<int>(sizeof(BITMAP));
  }
  if (auto* font = dynamic_cast<CGdiFont*>(object)) {
    if (out == nullptr) {
      return static_cast<int>(sizeof(LOGFONTW));
    }
    if (size < static_cast<int>(sizeof(LOGFONTW))) {
      return 0;
    }
    std::memcpy(out, &font->font, sizeof(LOGFONTW));
    return static_cast<int>(sizeof(LOGFONTW));
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return 0;
}

// The first call builds the whole set. C++ initialises function-local statics once even when
// several threads arrive together, so they all get the same objects.
HGDIOBJ GetStockObject(int kind) {
  static CGdiBrush* whiteBrush = Stock(new CGdiBrush(RGB(255, 255, 255)));
  static CGdiBrush* blackBrush = Stock(new CGdiBrush(RGB(0, 0, 0)));
  static CGdiBrush* nullBrush = Stock(new CGdiBrush(0, true));
  static CGdiPen* whitePen = Stock(new CGdiPen(PenOf(PS_SOLID, 1, RGB(255, 255, 255))));
  static CGdiPen* blackPen = Stock(new CGdiPen(PenOf(PS_SOLID, 1, RGB(0, 0, 0))));
  static CGdiPen* nullPen = Stock(new CGdiPen(PenOf(PS_NULL, 1, 0)));
  static CGdiFont* guiFont = Stock(new CGdiFont(DefaultGuiFont()));
  switch (kind) {
    case WHITE_BRUSH: return whiteBrush;
    case BLACK_BRUSH: return blackBrush;
    case NULL_BRUSH: return nullBrush;
    case WHITE_PEN: return whitePen;
    case BLACK_PEN: return blackPen;
    case NULL_PEN: return nullPen;
    case DEFAULT_GUI_FONT: return guiFont;
    default: return nullptr;
  }
}

HBRUSH CreateSolidBrush(COLORREF color) { return new CGdiBrush(color & 0x00FFFFFF); }

HPEN CreatePen(int style, int width, COLORREF color) {
  LOGPEN pen = PenOf(static_cast<UINT>(style), width, color);
  return CreatePenIndirect(&pen);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (pen == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return new CGdiPen(*pen);
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (font == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return new CGdiFont(*font);
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, const WCHAR* faceName) {
  LOGFONTW font;
  font.lfHeight = height;
  // ToTextFont reads the height, weight, face and three style flags; this and the other fields are
  // stored for GetObjectW to hand back.
  font.lfWidth = width;
  font.lfEscapement = escapement;
  font.lfOrientation = orientation;
  // Zero becomes 400, which ToTextFont reads as not bold since it wants 600 or more.
  font.lfWeight = weight == 0 ? FW_NORMAL : weight;
  font.lfItalic = static_cast<BYTE>(italic);
  font.lfUnderline = static_cast<BYTE>(underline);
  font.lfStrikeOut = static_cast<BYTE>(strikeOut);
  font.lfCharSet = static_cast<BYTE>(charSet);
  font.lfOutPrecision = static_cast<BYTE>(outPrecision);
  font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  font.lfQuality = static_cast<BYTE>(quality);
  font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (faceName != nullptr) {
    std::wcsncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
  }
  return CreateFontIndirectW(&font);
}
