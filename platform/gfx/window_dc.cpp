/*
 * Lends device contexts for windows and the screen and shows what was drawn on them. Each window
 * drawn on has a canvas in g_canvases; GetDC selects a view of its client part into a new context
 * and GetWindowDC the whole canvas, with the loan noted in g_lent. ReleaseDC ends the loan, works
 * out the changed area and presents it, and BeginPaint and EndPaint are built on that pair.
 * UpdateLayeredWindow also draws through a lent context, while PrintWindow copies a captured frame
 * straight into the caller's bitmap.
 */
#include "platform/gfx/window_dc.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/gfx/gdi_objects.h"
#include "platform/gfx/popup_text_painter.h"
#include "platform/win/built_in_modules.h"
#include "platform/win/display.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/screen.h"
#include "platform/win/window_class_registry.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_table.h"

using orva::gfx::CGdiBitmap;
using orva::gfx::CSurface;
using orva::gfx::SurfacePtr;
using orva::win::CWindowTable;
using orva::win::SWindowRecord;

namespace {

// Every program that paints its windows here gets the texts of the window
// layer's menus and tooltips drawn too.
[[maybe_unused]] const bool g_popupTextsDrawn = orva::gfx::InstallPopupTextPainter();

// A context lent out for a window: what to put back when it is released.
struct SLentContext {
  // Null for a copy of the screen. ReleaseDC accepts a context only together with the window it
  // was lent for.
  HWND window = nullptr;
  // Belongs to the loan and is deleted by ReleaseDC; null when no surface could be made.
  CGdiBitmap* bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  POINT origin{};           // where the context's pixels lie in the window's canvas
  bool freshCanvas = false;  // the canvas was made for this context: all of it is news
};

// Guards both maps below. Present lets go of it before calling the display.
std::mutex g_lock;
std::map<HWND, SurfacePtr> g_canvases;
std::map<HDC, SLentContext> g_lent;

// The window's canvas at its current size; what was drawn stays where it fits.
SurfacePtr CanvasOf(HWND window, const SWindowRecord& record, bool& fresh) {
  // At least one pixel each way, because CSurface::Create gives null for a size that is not
  // positive.
  int width = std::max<int>(1, record.rect.right - record.rect.left);
  int height = std::max<int>(1, record.rect.bottom - record.rect.top);
  std::lock_guard guard(g_lock);
  SurfacePtr& canvas = g_canvases[window];
  fresh = !(canvas && canvas->Width() == width && canvas->Height() == height);
  if (!fresh) return canvas;
  SurfacePtr resized = CSurface::Create(width, height);
  // The old picture is copied to the top-left corner: going from 100x80 to 120x60 keeps rows 0 to
  // 59 and leaves columns 100 to 119 transparent.
  if (resized && canvas) {
    cairo_t* cr = cairo_create(resized->Cairo());
    cairo_set_source_surface(cr, canvas->Cairo(), 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    resized->Flush();
  }
  // If Create failed, this stores null; Lend then returns no context, and the next request tries
  // again.
  canvas = resized;
  return canvas;
}

// Sweeps out canvases whose windows have left the window table. Lend runs it before each window
// loan, so a canvas can outlast its window until then.
void DropCanvasesOfGoneWindows() {
  std::lock_guard guard(g_lock);
  for (auto it = g_canvases.begin(); it != g_canvases.end();) {
    it = CWindowTable::Instance().Contains(it->first) ? std::next(it) : g_canvases.erase(it);
  }
}

// The screen as it shows when asked, from the primary monitor's top-left to
// the far corner of the virtual screen. A copy: drawing on it changes
// nothing that shows.
HDC LendScreen() {
  // The far corner is the virtual screen's origin plus its size: an origin of -1920 and a width of
  // 3840 give a right edge of 1920. What lies left of or above the primary monitor is not
  // captured.
  const RECT area{0, 0, GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                  GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  const orva::win::SFrame screen = orva::win::CaptureScreen(area);
  SurfacePtr surface = screen.pixels.empty() ? nullptr : CSurface::Create(screen.size.cx, screen.size.cy);
  HDC dc = CreateCompatibleDC(nullptr);
  SLentContext lent{nullptr, nullptr, nullptr};
  if (surface) {
    surface->WriteStraight(0, 0, screen.size.cx, screen.size.cy,
                           reinterpret_cast<const uint8_t*>(screen.pixels.data()), screen.size.cx * 4);
    lent.bitmap = new CGdiBitmap(surface);
    lent.previous = SelectObject(dc, lent.bitmap);
  }
  std::lock_guard guard(g_lock);
  // The window stays null in this record, so ReleaseDC(nullptr, dc) finds it and presents nothing.
  // A failed capture is lent too, as a context without a screen bitmap.
  g_lent[dc] = lent;
  return dc;
}

HDC Lend(HWND window, bool wholeWindow) {
  if (window == nullptr) return LendScreen();
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!record) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  DropCanvasesOfGoneWindows();
  bool fresh = false;
  SurfacePtr canvas = CanvasOf(window, *record, fresh);
  if (!canvas) return nullptr;
  // The view shares the canvas's pixels, so client drawing lands in the canvas without a copy
  // back. The client rectangle is relative to the window's corner; if it does not lie inside the
  // canvas, View gives null and no window bitmap is selected.
  SurfacePtr surface = wholeWindow ? canvas
                                   : CSurface::View(canvas, record->client.left, record->client.top,
                                                    record->client.right - record->client.left,
                                                    record->client.bottom - record->client.top);
  HDC dc = CreateCompatibleDC(nullptr);
  SLentContext lent{window, nullptr, nullptr,
                    wholeWindow ? POINT{} : POINT{record->client.left, record->client.top}, fresh};
  if (surface) {
    lent.bitmap = new CGdiBitmap(surface);
    lent.previous = SelectObject(dc, lent.bitmap);
  }
  std::lock_guard guard(g_lock);
  g_lent[dc] = lent;
  return dc;
}

// Presents the `changed` part of the window's canvas (canvas pixels).
void Present(HWND window, const RECT& changed) {
  SurfacePtr canvas;
  {
    // Takes a shared reference under the lock, so the canvas stays alive if another thread resizes
    // or drops it during the display call.
    std::lock_guard guard(g_lock);
    auto found = g_canvases.find(window);
    if (found != g_canvases.end()) canvas = found->second;
  }
  if (!canvas) return;
  // Cairo's pending drawing must reach memory before Data() is read.
  canvas->Flush();
  orva::win::CurrentDisplay().Present(window, reinterpret_cast<const uint32_t*>(canvas->Data()),
                                      SIZE{canvas->Width(), canvas->Height()}, changed);
}

// What drawing on a lent context changed, in canvas pixels.
RECT ChangedBy(HDC dc, const SLentContext& lent) {
  // A new canvas counts as changed throughout, whatever was drawn. Returning before the origin is
  // added also keeps INT_MAX from overflowing.
  if (lent.freshCanvas) return RECT{0, 0, INT_MAX, INT_MAX};
  orva::gfx::CDeviceContext* context = orva::gfx::ContextOf(dc);
  if (!context) return RECT{};
  const RECT& touched = context->touched;
  // The context records what it touched in its own pixels: 10 to 20 in a client area that starts
  // at 8 is 18 to 28 on the canvas.
  return RECT{touched.left + lent.origin.x, touched.top + lent.origin.y, touched.right + lent.origin.x,
              touched.bottom + lent.origin.y};
}

void EraseWithClassBrush(HWND window, HDC dc, const RECT& area) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!record || !record->windowClass) return;
  HBRUSH brush = reinterpret_cast<HBRUSH>(record->windowClass->description.hbrBackground);
  if (brush) FillRect(dc, &area, brush);
}

// A region's pixels as rectangles: runs per row, rows with the same runs merged.
std::vector<RECT> RectanglesOf(HRGN region, SIZE size) {
  auto* shape = dynamic_cast<orva::gfx::CGdiRegion*>(region);
  std::vector<RECT> rectangles;
  if (!shape || size.cx <= 0 || size.cy <= 0) return rectangles;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, size.cx, size.cy);
  cairo_t* cr = cairo_create(mask);
  // Without antialiasing a pixel is either in the region or out of it, so the scan below need only
  // test for nonzero.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  orva::gfx::ApplyClip(cr, {{shape->shape, false}});
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(mask);
  const uint8_t* data = cairo_image_surface_get_data(mask);
  int stride = cairo_image_surface_get_stride(mask);
  std::vector<RECT> open;  // the rectangles of the previous row's runs
  // Runs one row past the end. That row has no runs, so it differs from any rectangles still open
  // and moves them to the result.
  for (LONG y = 0; y <= size.cy; ++y) {
    std::vector<RECT> runs;
    for (LONG x = 0; y < size.cy && x < size.cx;) {
      if (!data[y * stride + x]) {
        ++x;
        continue;
      }
      LONG start = x;
      while (x < size.cx && data[y * stride + x]) ++x;
      runs.push_back(RECT{start, y, x, y + 1});
    }
    bool same = runs.size() == open.size() && std::equal(runs.begin(), runs.end(), open.begin(), [](auto& a, auto& b) {
                  return a.left == b.left && a.right == b.right;
                });
    if (same) {
      // Same left and right edges as the row above, so the open rectangles grow downwards. On a
      // 4x3 mask with two full rows and a last row filled in columns 0 and 1, the result is
      // {0,0,4,2} and {0,2,2,3}.
      for (RECT& r : open) r.bottom = y + 1;
      continue;
    }
    rectangles.insert(rectangles.end(), open.begin(), open.end());
    open = runs;
  }
  cairo_surface_destroy(mask);
  return rectangles;
}

// Its one instance registers the functions during static initialization; the once_flag in
// RegisterWindowFunctions makes a further call do nothing.
struct SRegistrar {
  SRegistrar() { orva::gfx::RegisterWindowFunctions(); }
} g_registrar;

}  // namespace

HDC GetDC(HWND window) { return Lend(window, false); }

HDC GetWindowDC(HWND window) { return Lend(window, true); }

int ReleaseDC(HWND window, HDC dc) {
  SLentContext lent;
  {
    std::lock_guard guard(g_lock);
    auto found = g_lent.find(dc);
    // An unknown context or the wrong window returns 0 and leaves the loan in place.
    if (found == g_lent.end() || found->second.window != window) return 0;
    lent = found->second;
    g_lent.erase(found);
  }
  // Must come before DeleteDC, as the touched area is read from the context itself.
  const RECT changed = ChangedBy(dc, lent);
  // Puts the previous bitmap back first, so the context no longer refers to the lent one when that
  // is deleted.
  if (lent.bitmap) SelectObject(dc, lent.previous);
  DeleteDC(dc);
  delete lent.bitmap;
  // A context that nothing was drawn on has an empty rectangle and is not presented, unless its
  // canvas was new.
  if (window && changed.right > changed.left && changed.bottom > changed.top) Present(window, changed);
  return 1;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  if (!paint) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  RECT area{};
  bool erase = false;
  orva::win::TakeUpdate(window, area, erase);
  HDC dc = GetDC(window);
  if (!dc) return nullptr;
  // Keeps drawing, the erasing below included, within the area that needs an update.
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  bool erased = false;
  if (erase) {
    EraseWithClassBrush(window, dc, area);
    // The class brush has already filled the area, so the window's handler draws over it. A
    // nonzero answer means the background is done; fErase is TRUE only when erasing was due and
    // the handler returned 0.
    erased = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
  }
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->rcPaint = area;
  paint->fErase = erase && !erased ? TRUE : FALSE;
  return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  // Ending the paint releases the context, which is what brings the drawing to the display.
  return ReleaseDC(window, paint->hdc) ? TRUE : FALSE;
}

int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
  RECT rect;
  // On this failure the region remains the caller's; past this point it is deleted here and must
  // not be used again.
  if (!GetWindowRect(window, &rect)) return 0;
  if (region) {
    // The region is read relative to the window's top-left corner and cut to its present size. An
    // empty region passes an empty list, which differs from the null pointer passed when there is
    // no region.
    std::vector<RECT> rectangles = RectanglesOf(region, SIZE{rect.right - rect.left, rect.bottom - rect.top});
    orva::win::SetWindowShape(window, &rectangles);
    DeleteObject(region);
  } else {
    orva::win::SetWindowShape(window, nullptr);
  }
  if (redraw) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  return 1;
}

BOOL UpdateLayeredWindow(HWND window, HDC, POINT* destination, SIZE* size, HDC source, POINT* sourcePoint, COLORREF,
                         BLENDFUNCTION* blend, DWORD flags) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!record || !(record->exStyle & WS_EX_LAYERED)) {
    SetLastError(record ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Moving and sizing come first, so that the context lent below gets a canvas of the new size. A
  // null destination or size leaves that part unchanged.
  if (destination || size) {
    UINT move = (destination ? 0 : SWP_NOMOVE) | (size ? 0 : SWP_NOSIZE);
    SetWindowPos(window, nullptr, destination ? destination->x : 0, destination ? destination->y : 0,
                 size ? size->cx : 0, size ? size->cy : 0, move | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  if (source) {
    HDC canvas = GetWindowDC(window);
    RECT box;
    GetWindowRect(window, &box);
    POINT from = sourcePoint ? *sourcePoint : POINT{};
    orva::gfx::CDeviceContext* target = orva::gfx::ContextOf(canvas);
    orva::gfx::CDeviceContext* picture = orva::gfx::ContextOf(source);
    // A context that still holds its stock bitmap has no picture of its own to read or replace, so
    // the copy is skipped.
    if (target && picture && !target->bitmap->state.stock) {
      // The window's picture is replaced, alpha included.
      target->Paint([&](cairo_t* cr) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        // Brings the source point to the window's corner: with from.x at 10, picture column 10
        // lands in window column 0.
        cairo_set_source_surface(cr, picture->Surface()->Cairo(), -from.x, -from.y);
        cairo_paint(cr);
      });
    }
    // Pixel alpha counts only when ULW_ALPHA and AC_SRC_ALPHA are both given.
    bool perPixel = (flags & ULW_ALPHA) && blend && (blend->AlphaFormat & AC_SRC_ALPHA);
    orva::win::SetPerPixelAlpha(window, perPixel);
    if (blend && (flags & ULW_ALPHA)) SetLayeredWindowAttributes(window, 0, blend->SourceConstantAlpha, LWA_ALPHA);
    // Presents the new picture, after the alpha settings it is to be shown with have been made.
    ReleaseDC(window, canvas);
  }
  return TRUE;
}

BOOL PrintWindow(HWND window, HDC dc, UINT) {
  orva::gfx::CDeviceContext* context = orva::gfx::ContextOf(dc);
  if (!context || context->bitmap->state.stock) return FALSE;
  orva::win::SFrame frame = orva::win::CaptureWindow(window);
  if (frame.pixels.empty()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const SurfacePtr& surface = context->Surface();
  // Copies the overlap of frame and bitmap, unscaled. The stride stays that of the full frame: 300
  // pixels wide onto 200 writes 200 per row but steps 1200 bytes, so cropped rows still start in
  // the right place.
  int width = std::min<int>(frame.size.cx, surface->Width());
  int height = std::min<int>(frame.size.cy, surface->Height());
  surface->WriteStraight(0, 0, width, height, reinterpret_cast<const uint8_t*>(frame.pixels.data()), frame.size.cx * 4);
  return TRUE;
}

namespace orva::gfx {

void RegisterWindowFunctions() {
  static std::once_flag once;
  std::call_once(once, [] {
    orva::win::RegisterBuiltInFunction(L"user32", "UpdateLayeredWindow", reinterpret_cast<FARPROC>(&UpdateLayeredWindow));
    orva::win::RegisterBuiltInFunction(L"user32", "SetLayeredWindowAttributes",
                                       reinterpret_cast<FARPROC>(&SetLayeredWindowAttributes));
    orva::win::RegisterBuiltInFunction(L"user32", "PrintWindow", reinterpret_cast<FARPROC>(&PrintWindow));
  });
}

}  // namespace orva::gfx
