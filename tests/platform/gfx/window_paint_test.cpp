// Painting windows: the paint messages, window and client contexts, captures
// with children, regions, opacity and per-pixel alpha, and the built-in
// system module that hands out UpdateLayeredWindow.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/gfx/window_dc.h"
#include "platform/win/display.h"
#include "platform/win/dynamic_library.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

// The handler is found through a pointer kept in the window's user data, so the Handler object
// isn't copied here and must outlive the window. A handler that returns nullopt, an empty Handler
// and a message that comes before the pointer is stored end in DefWindowProc.
LRESULT HandlerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Storing the pointer comes before the lookup below, so the handler already hears WM_NCCREATE
  // itself.
  if (message == WM_NCCREATE) {
    SetWindowLongPtr(window, GWLP_USERDATA,
                     reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams));
  }
  auto* handler = reinterpret_cast<Handler*>(GetWindowLongPtr(window, GWLP_USERDATA));
  if (handler && *handler) {
    if (auto answer = (*handler)(window, message, wParam, lParam)) return *answer;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// The rect gives edges, not a size: {100, 50, 140, 90} makes a 40 by 40 window at 100,50. With
// WS_CHILD that position counts from the parent's client area.
HWND MakeWindow(Handler* handler, DWORD style, RECT rect, HWND parent = nullptr, DWORD exStyle = 0,
                HBRUSH background = nullptr) {
  static HBRUSH registeredWith = nullptr;
  // A background brush belongs to the class, not to the window, so windows with a brush and
  // windows without one need separate class names.
  const wchar_t* name = background ? L"OrvaPaintedRed" : L"OrvaPainted";
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = HandlerProcedure;
  windowClass.lpszClassName = name;
  windowClass.hbrBackground = background;
  if (background && !registeredWith) registeredWith = background;
  RegisterClassEx(&windowClass);
  return CreateWindowEx(exStyle, name, L"", style, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, parent, nullptr, nullptr, handler);
}

// Pixels lie row by row from the top, as 0xAARRGGBB. In a frame 200 wide, 100,10 is index 10 * 200
// + 100 = 2100. The point must lie inside the frame, as nothing checks it.
uint32_t At(const orva::win::SFrame& frame, int x, int y) {
  return frame.pixels[static_cast<size_t>(y) * frame.size.cx + x];
}

// A COLORREF keeps red in its low byte while a captured pixel keeps blue there, so RGB(255, 0, 0)
// reads back as 0xFFFF0000. The right and bottom edges of the rect are not painted.
void Fill(HDC dc, RECT rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

class WindowPaintTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  }
};

// A frame with a 20-pixel caption painted green and its client painted blue.
std::optional<LRESULT> FramedPainter(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     std::vector<UINT>& seen) {
  switch (message) {
    case WM_NCCALCSIZE:
      // With wParam set, rgrc[0] comes in as the window's rectangle and goes out as its client
      // area: a 120-pixel-high window keeps 100 rows of client. Without it lParam points to a
      // plain RECT, which stays as it is.
      if (wParam) reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0].top += 20;
      return 0;
    case WM_NCPAINT: {
      seen.push_back(message);
      HDC dc = GetWindowDC(window);
      // A window context counts from the window's own corner, so rows 0 to 19 are the caption.
      Fill(dc, RECT{0, 0, 200, 20}, RGB(0, 255, 0));
      ReleaseDC(window, dc);
      return 0;
    }
    case WM_ERASEBKGND:
      seen.push_back(message);
      // Leaving the message unanswered lets DefWindowProc erase with the class brush; an answer
      // here would leave the red background unpainted.
      return std::nullopt;
    case WM_PAINT: {
      seen.push_back(message);
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      // These are client coordinates: the square covers rows 20 to 69 of the window.
      Fill(dc, RECT{0, 0, 50, 50}, RGB(0, 0, 255));
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return std::nullopt;
  }
}

TEST_F(WindowPaintTest, AShownWindowHearsNcPaintPaintAndEraseAndItsCaptureShowsAllOfIt) {
  std::vector<UINT> seen;
  Handler handler = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) { return FramedPainter(w, m, wp, lp, seen); };
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HWND frame = MakeWindow(&handler, WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 120}, nullptr, 0, red);
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return seen.size() >= 3; }));
  // The erase comes from inside BeginPaint, as on Windows.
  EXPECT_EQ(seen, (std::vector<UINT>{WM_NCPAINT, WM_PAINT, WM_ERASEBKGND}));
  orva::win::SFrame shot = orva::win::CaptureWindow(frame);
  ASSERT_EQ(shot.size.cx, 200);
  ASSERT_EQ(shot.size.cy, 120);
  EXPECT_EQ(At(shot, 100, 10), 0xFF00FF00u);  // caption
  EXPECT_EQ(At(shot, 10, 30), 0xFF0000FFu);   // client painted at client 10,10
  EXPECT_EQ(At(shot, 150, 100), 0xFFFF0000u);  // erased with the class brush

  // A child shows over its parent, cut to its region; the whole picture comes through PrintWindow too.
  Handler childPainter = [](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(w, &paint);
    Fill(dc, RECT{0, 0, 40, 40}, RGB(255, 255, 0));
    EndPaint(w, &paint);
    return 0;
  };
  HWND child = MakeWindow(&childPainter, WS_CHILD | WS_VISIBLE, RECT{100, 50, 140, 90}, frame);
  // The window owns the region once the call succeeds, so the test doesn't delete it. The region
  // leaves the left 20 of the child's 40 columns showing.
  SetWindowRgn(child, CreateRectRgn(0, 0, 20, 40), TRUE);
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
    return At(orva::win::CaptureWindow(frame), 105, 75) == 0xFFFFFF00u;  // child 5,5 at client 100,50
  }));
  shot = orva::win::CaptureWindow(frame);
  // This is the child's own 25,5, past the region's 20 columns, so the parent's erased red shows.
  EXPECT_EQ(At(shot, 125, 75), 0xFFFF0000u);  // outside the child's region
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 200;
  // A negative height puts the top row first in memory.
  info.bmiHeader.biHeight = -120;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, section);
  ASSERT_TRUE(PrintWindow(frame, memory, PW_RENDERFULLCONTENT));
  EXPECT_EQ(GetPixel(memory, 105, 75), RGB(255, 255, 0));
  // The section must leave the context before it is deleted, since a bitmap still selected can't
  // be deleted properly.
  SelectObject(memory, old);
  DeleteObject(section);
  DeleteDC(memory);
  DestroyWindow(frame);
  DeleteObject(red);
  // A destroyed window's handle gives no context, unlike a null handle, which stands for the
  // screen.
  EXPECT_EQ(GetDC(frame), nullptr);
  EXPECT_EQ(ReleaseDC(frame, nullptr), 0);
}

TEST_F(WindowPaintTest, LayeredWindowsShowWithConstantAndPerPixelAlpha) {
  // An empty function still gives a non-null pointer, which is why HandlerProcedure tests the
  // function as well.
  Handler nothing;
  HWND layer = MakeWindow(&nothing, WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, WS_EX_LAYERED);
  HWND plain = MakeWindow(&nothing, WS_POPUP, RECT{0, 0, 10, 10});
  EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 128, LWA_ALPHA));

  // A picture, half of it transparent, given through the function a shadow layer looks up by name.
  HMODULE user32 = LoadLibrary(L"USER32.DLL");
  ASSERT_NE(user32, nullptr);
  using UpdateLayered = BOOL (*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
  auto update = reinterpret_cast<UpdateLayered>(GetProcAddress(user32, "UpdateLayeredWindow"));
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(GetProcAddress(user32, "NoSuchFunction"), nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 40;
  info.bmiHeader.biHeight = -20;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* pixels = static_cast<uint32_t*>(bits);
  // The remainder of i by 40 is the column, so the left half of each row is the dark one.
  for (int i = 0; i < 40 * 20; ++i) pixels[i] = (i % 40) < 20 ? 0x64000000u : 0;  // black at alpha 100, premultiplied
  HGDIOBJ old = SelectObject(memory, section);
  POINT to{300, 200};
  SIZE size{40, 20};
  POINT from{0, 0};
  // A constant alpha of 255 leaves the picture's own alpha unchanged.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // The call also moves and resizes the layer, from 10 by 10 at 0,0 to 40 by 20 at 300,200.
  ASSERT_TRUE(update(layer, nullptr, &to, &size, memory, &from, 0, &blend, ULW_ALPHA));
  RECT rect{};
  GetWindowRect(layer, &rect);
  EXPECT_EQ(rect.left, 300);
  EXPECT_EQ(rect.right - rect.left, 40);
  orva::win::SFrame shot = orva::win::CaptureWindow(layer);
  EXPECT_EQ(At(shot, 5, 5), 0x64000000u);
  EXPECT_EQ(At(shot, 30, 5), 0u);
  ASSERT_TRUE(SetLayeredWindowAttributes(layer, 0, 128, LWA_ALPHA));
  // The picture given earlier is kept and scaled by the new constant, without another update: 50.2
  // becomes 50.
  EXPECT_EQ(At(orva::win::CaptureWindow(layer), 5, 5) >> 24, 50u);  // 100 * 128 / 255
  EXPECT_FALSE(update(plain, nullptr, &to, &size, memory, &from, 0, &blend, ULW_ALPHA));
  SelectObject(memory, old);
  DeleteObject(section);
  DeleteDC(memory);
  DestroyWindow(layer);
  DestroyWindow(plain);
}

}  // namespace

TEST_F(WindowPaintTest, TheDesktopContextCopiesTheScreenAsTheWindowsShowIt) {
  Handler none;
  HWND back = MakeWindow(&none, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND front = MakeWindow(&none, WS_POPUP | WS_VISIBLE, {50, 50, 150, 150});
  HWND hidden = MakeWindow(&none, WS_POPUP, {0, 0, 200, 200});
  // The first entry spells out std::pair so that the list's type can be deduced; the bare braces
  // after it convert to that type.
  for (auto [window, colour] : {std::pair{back, RGB(255, 0, 0)}, {front, RGB(0, 0, 255)}, {hidden, RGB(0, 255, 0)}}) {
    HDC dc = GetDC(window);
    // The fill is larger than the back and front windows and must be cut to each of them, or
    // 180,180 would not stay black below.
    Fill(dc, {0, 0, 200, 200}, colour);
    ReleaseDC(window, dc);
  }
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetPixel(screen, 10, 10), RGB(255, 0, 0));
  // The two windows overlap from 50 to 100 both ways, and the one created later lies on top.
  EXPECT_EQ(GetPixel(screen, 75, 75), RGB(0, 0, 255)) << "the front window covers the back one";
  EXPECT_EQ(GetPixel(screen, 180, 180), RGB(0, 0, 0)) << "nothing shows there: black, the hidden window not";
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  for (HWND window : {back, front, hidden}) DestroyWindow(window);
}
