// Presenting only what changed: a display takes the named part of a frame
// from the buffer it took last and the whole of any other; a window's
// context presents what its drawing reached, so that after every kind of
// drawing the shown frame is exactly the window's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <optional>
#include <vector>

#include "platform/gfx/gdiplus.h"
#include "platform/gfx/window_dc.h"
#include "platform/win/display.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "tests/platform/gfx/window_pixels.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

using Painter = std::function<void(HWND)>;

// The caption strip is cut from the top of the 160 by 100 window, which leaves a client of 160 by
// 80. A client point therefore shows 20 rows lower in the window: client (10, 10) is window pixel
// (10, 30).
constexpr SIZE kWindow{160, 100};
constexpr LONG kCaption = 20;

// Set only while OnPaint's painter runs, and points at a local there. While it is null, WM_PAINT
// falls through to DefWindowProc.
Painter* g_onPaint = nullptr;

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE:
      // Only with wParam set does lParam point at NCCALCSIZE_PARAMS; rgrc[0] then holds the
      // proposed window rectangle and becomes the client one on return.
      if (wParam) reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0].top += kCaption;
      return 0;
    case WM_NCPAINT:
    case WM_ERASEBKGND:
      // A nonzero answer to WM_ERASEBKGND says the background is dealt with, so no erasing mixes
      // into the pixels a case compares.
      return 1;
    case WM_PAINT:
      if (g_onPaint && *g_onPaint) {
        (*g_onPaint)(window);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

void Fill(HDC dc, RECT rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// Draws on the client through GetDC/ReleaseDC.
Painter OnClient(std::function<void(HDC)> draw) {
  return [draw](HWND window) {
    HDC dc = GetDC(window);
    draw(dc);
    ReleaseDC(window, dc);
  };
}

// Invalidates `area` and paints through BeginPaint/EndPaint.
Painter OnPaint(RECT area, std::function<void(HDC)> draw) {
  return [area, draw](HWND window) {
    // The inner painter lives on this call's stack. That holds because UpdateWindow delivers
    // WM_PAINT before it returns, and the pointer is cleared before the local goes away.
    Painter paint = [draw](HWND w) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(w, &ps);
      draw(dc);
      EndPaint(w, &ps);
    };
    g_onPaint = &paint;
    InvalidateRect(window, &area, FALSE);
    UpdateWindow(window);
    g_onPaint = nullptr;
  };
}

class PartialPresentTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = L"OrvaPartlyPresented";
    RegisterClassEx(&windowClass);
  }

  std::vector<COLORREF> Shown(HWND window) {
    const orva::win::SFrame frame = orva::win::CurrentDisplay().Frame(window);
    std::vector<COLORREF> pixels;
    // A frame pixel has red in bits 16 to 23 and blue lowest, while a COLORREF has red lowest, so
    // the channels are swapped and alpha dropped: 0xFF0A141E becomes RGB(10, 20, 30).
    for (uint32_t pixel : frame.pixels) pixels.push_back(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
    return pixels;
  }
};

// The first differing pixel as "x,y", or empty.
std::string FirstDifference(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
  if (a.size() != b.size()) return "sizes differ";
  for (size_t i = 0; i < a.size(); ++i) {
    // Both lists hold whole-window rows of kWindow.cx pixels, so index 3250 is reported as
    // "50,20", which is client row 0.
    if (a[i] != b[i]) return std::to_string(i % kWindow.cx) + "," + std::to_string(i / kWindow.cx);
  }
  return {};
}

TEST_F(PartialPresentTest, AfterEachKindOfDrawingTheShownFrameIsTheWindowsPixels) {
  struct SCase {
    const char* name;
    Painter paint;
  } cases[] = {
      {"a thin line on the client", OnClient([](HDC dc) { orva::test::DrawPenLine(dc, {10, 10}, {60, 40}, 1, RGB(0, 0, 255)); })},
      {"a wide line to the client's corner", OnClient([](HDC dc) { orva::test::DrawPenLine(dc, {150, 70}, {159, 79}, 9, RGB(0, 200, 0)); })},
      {"a rectangle on the client", OnClient([](HDC dc) { Fill(dc, {30, 5, 70, 25}, RGB(200, 0, 200)); })},
      {"a copy from a memory context", OnClient([](HDC dc) {
         HDC memory = CreateCompatibleDC(dc);
         HBITMAP bitmap = CreateCompatibleBitmap(dc, 20, 20);
         HGDIOBJ old = SelectObject(memory, bitmap);
         Fill(memory, {0, 0, 20, 20}, RGB(255, 128, 0));
         BitBlt(dc, 100, 30, 20, 20, memory, 0, 0, SRCCOPY);
         // A bitmap still selected into a context can't be deleted, so the old one goes back
         // first.
         SelectObject(memory, old);
         DeleteObject(bitmap);
         DeleteDC(memory);
       })},
      {"text on the client", OnClient([](HDC dc) {
         SetTextColor(dc, RGB(0, 0, 0));
         RECT box{5, 45, 60, 70};
         DrawTextW(dc, L"ink", 3, &box, DT_LEFT | DT_TOP | DT_SINGLELINE);
       })},
      {"a Graphics on the client", OnClient([](HDC dc) {
         Gdiplus::Graphics graphics(dc);
         Gdiplus::SolidBrush brush(Gdiplus::Color(255, 10, 20, 30));
         graphics.FillRectangle(&brush, 120, 60, 30, 15);
       })},
      {"the non-client caption", [](HWND window) {
         HDC dc = GetWindowDC(window);
         Fill(dc, {0, 0, kWindow.cx, kCaption}, RGB(0, 128, 128));
         ReleaseDC(window, dc);
       }},
      {"a paint inside its rectangle", OnPaint({40, 40, 80, 60}, [](HDC dc) { Fill(dc, {0, 0, 160, 80}, RGB(90, 90, 0)); })},
      {"a paint that drops its clip and draws past its rectangle", OnPaint({40, 40, 50, 50}, [](HDC dc) {
         // The fill covers client rows 60 to 79, wholly below the invalidated rows 40 to 49. With
         // the clip still in force nothing would be drawn, and presenting just the paint rectangle
         // would leave these rows stale.
         SelectClipRgn(dc, nullptr);
         Fill(dc, {0, 60, 160, 80}, RGB(0, 90, 90));
       })},
  };
  HWND window = CreateWindowEx(0, L"OrvaPartlyPresented", L"", WS_POPUP | WS_VISIBLE, 0, 0, kWindow.cx, kWindow.cy,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  orva::test::PumpWindowMessages();
  HDC dc = GetWindowDC(window);
  // Grey over the whole window, caption included, gives the first case a known start. Later cases
  // draw on top of what earlier ones left.
  Fill(dc, {0, 0, kWindow.cx, kWindow.cy}, RGB(128, 128, 128));
  ReleaseDC(window, dc);
  for (const SCase& c : cases) {
    const std::vector<COLORREF> before = orva::test::WindowPixels(window, kWindow);
    c.paint(window);
    orva::test::PumpWindowMessages();
    const std::vector<COLORREF> after = orva::test::WindowPixels(window, kWindow);
    // Without this check a painter that did nothing would pass, since an unchanged window still
    // equals its shown frame.
    EXPECT_NE(FirstDifference(before, after), "") << c.name << ": drew nothing";
    // A changed pixel left out of the presented part keeps its old colour in the shown frame and
    // is named here.
    EXPECT_EQ(FirstDifference(after, Shown(window)), "") << c.name << ": the shown frame differs there";
  }
  DestroyWindow(window);
}

// What a display does with the part it is told changed.
TEST_F(PartialPresentTest, ADisplayTakesTheChangedPartOfItsLastBufferAndAnyOtherBufferWhole) {
  HWND window = CreateWindowEx(0, L"OrvaPartlyPresented", L"", WS_POPUP, 0, 0, 8, 4, nullptr, nullptr, nullptr, nullptr);
  orva::win::IDisplay& display = orva::win::CurrentDisplay();
  const SIZE size{8, 4};
  std::vector<uint32_t> first(32, 0xFF000001u);
  std::vector<uint32_t> other(32, 0xFF000003u);
  display.Present(window, first.data(), size);
  // The display isn't told of this change, so its frame still holds the value ending in 01. That
  // makes a pixel copied from the buffer distinguishable from one left alone.
  std::fill(first.begin(), first.end(), 0xFF000002u);
  struct SCase {
    const char* name;
    const std::vector<uint32_t>* buffer;
    RECT changed;
    RECT expectNew;  // where the frame holds the buffer's new value afterwards
  } cases[] = {
      {"a part inside the frame", &first, {2, 1, 5, 3}, {2, 1, 5, 3}},
      {"a part reaching past the frame", &first, {6, -5, 20, 2}, {6, 0, 8, 2}},
      {"an empty part", &first, {3, 3, 3, 3}, {0, 0, 0, 0}},
      {"another buffer", &other, {0, 0, 1, 1}, {0, 0, 8, 4}},
  };
  for (const SCase& c : cases) {
    const orva::win::SFrame before = display.Frame(window);
    display.Present(window, c.buffer->data(), size, c.changed);
    const orva::win::SFrame after = display.Frame(window);
    ASSERT_EQ(after.pixels.size(), 32u) << c.name;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) {
        const size_t i = static_cast<size_t>(y) * 8 + x;
        const bool inside = x >= c.expectNew.left && x < c.expectNew.right && y >= c.expectNew.top && y < c.expectNew.bottom;
        // Pixels outside the part must keep the earlier frame's value even though the buffer
        // differs there. In the first case six pixels turn to the new value and the other 26 stay
        // old.
        EXPECT_EQ(after.pixels[i], inside ? (*c.buffer)[i] : before.pixels[i]) << c.name << " at " << x << "," << y;
      }
    }
  }
  DestroyWindow(window);
}

}  // namespace
