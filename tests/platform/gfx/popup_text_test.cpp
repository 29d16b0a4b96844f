// The window layer's popups show their texts once the drawing layer is
// linked in: a tracking tooltip as wide as its text, and menu items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/gfx/window_dc.h"
#include "platform/win/display.h"
#include "platform/win/menu.h"
#include "platform/win/message_queue.h"
#include "platform/win/popup_text.h"
#include "platform/win/tooltip.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"

namespace {

// Pixels of a straight-ARGB capture's rows [top, bottom) that are clearly darker than a light panel.
int DarkPixels(const orva::win::SFrame& frame, int top, int bottom) {
  int dark = 0;
  // The rows are clamped to the capture, so a range reaching past it counts just the rows that
  // exist, and an empty capture gives 0.
  for (int y = std::max(top, 0); y < std::min<int>(bottom, frame.size.cy); ++y) {
    for (int x = 0; x < frame.size.cx; ++x) {
      uint32_t p = frame.pixels[static_cast<size_t>(y) * frame.size.cx + x];
      // The plain mean of the three channels, alpha ignored: 0xFF404040 gives 64 and counts as
      // dark, 0xFFC0C0C0 gives 192 and doesn't.
      int luma = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
      dark += luma < 128;
    }
  }
  return dark;
}

class PopupTextTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  }
};

// Opens a tracking tip at (100, 100); a maxWidth of 0 sets no maximum. The width and position go
// in before activation, so the tip first shows with both applied. The caller destroys the window.
HWND ShowTip(const wchar_t* text, int maxWidth) {
  HWND tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, nullptr,
                            nullptr, nullptr, nullptr);
  TOOLINFO tool;
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.lpszText = text;
  SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool));
  if (maxWidth > 0) SendMessage(tip, TTM_SETMAXTIPWIDTH, 0, maxWidth);
  SendMessage(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(100, 100));
  SendMessage(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  return tip;
}

LONG WidthOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect.right - rect.left;
}

TEST_F(PopupTextTest, ATrackingTooltipShowsItsTextAndIsAsWideAsItUpToItsMaximum) {
  // The painter is dereferenced further down, so a null one has to end the test here.
  ASSERT_NE(orva::win::PopupTextPainter(), nullptr) << "painting windows brings the popup texts";
  HWND shortTip = ShowTip(L"Close", 0);
  HWND longTip = ShowTip(L"Close the window and every lesson it shows", 0);
  HWND cutTip = ShowTip(L"Close the window and every lesson it shows", 120);
  HWND emptyTip = ShowTip(L"", 0);

  EXPECT_GT(DarkPixels(orva::win::CaptureWindow(shortTip), 0, 20), 10) << "the text is drawn";
  // The empty tip is the control: with no dark pixels of its own, the ones counted in the short
  // tip come from its text and not from a border.
  EXPECT_EQ(DarkPixels(orva::win::CaptureWindow(emptyTip), 0, 20), 0);
  LONG textWidth = orva::win::PopupTextPainter()->Measure(L"Close").cx;
  // The tip is 8 pixels wider than its measured text, all margins together.
  EXPECT_EQ(WidthOf(shortTip), textWidth + 8);
  EXPECT_GT(WidthOf(longTip), WidthOf(shortTip) * 3);
  EXPECT_EQ(WidthOf(cutTip), 120);
  for (HWND tip : {shortTip, longTip, cutTip, emptyTip}) DestroyWindow(tip);
}

TEST_F(PopupTextTest, ATooltipDrawsEachLineOfItsTextOnARowOfItsOwn) {
  ASSERT_NE(orva::win::PopupTextPainter(), nullptr);
  HWND twoLines = ShowTip(L"Orvashow 1.0.0 \r\n Final.2016", 0);
  HWND feedOnly = ShowTip(L"first\nsecond line", 0);

  RECT rect{};
  GetWindowRect(twoLines, &rect);
  EXPECT_EQ(rect.bottom - rect.top, 40) << "two rows of 20";
  orva::win::IPopupTextPainter* texts = orva::win::PopupTextPainter();
  // The spaces around the break belong to the lines and are measured with them; only the \r\n
  // itself takes no width.
  EXPECT_EQ(WidthOf(twoLines), std::max(texts->Measure(L"Orvashow 1.0.0 ").cx, texts->Measure(L" Final.2016").cx) + 8)
      << "as wide as its widest line, no room taken by the line break";
  orva::win::SFrame shot = orva::win::CaptureWindow(twoLines);
  EXPECT_GT(DarkPixels(shot, 0, 20), 10);
  EXPECT_GT(DarkPixels(shot, 20, 40), 10);
  // A bare \n breaks the line too, and the longer second line sets the width.
  EXPECT_EQ(WidthOf(feedOnly), texts->Measure(L"second line").cx + 8);
  for (HWND tip : {twoLines, feedOnly}) DestroyWindow(tip);
}

// The owner looks at the open menu from inside its loop, then closes it with Escape.
constexpr UINT kLookAtMenu = WM_APP + 9;
// Filled from inside the menu's loop, because TrackPopupMenu returns only once the menu has closed
// and there is nothing left to capture.
orva::win::SFrame g_menuShot;

LRESULT MenuOwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kLookAtMenu) {
    HWND popup = FindWindow(orva::win::kPopupMenuClass, nullptr);
    g_menuShot = orva::win::CaptureWindow(popup);
    // 0x1B is the Escape key. It is posted rather than sent, so the menu's loop handles it after
    // this procedure has returned.
    PostMessage(popup, WM_KEYDOWN, 0x1B, 0);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(PopupTextTest, MenuItemsShowTheirTextsAndSeparatorsNone) {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = MenuOwnerProcedure;
  windowClass.lpszClassName = L"OrvaMenuOwner";
  RegisterClassEx(&windowClass);
  HWND owner = CreateWindowEx(0, L"OrvaMenuOwner", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                              nullptr, nullptr);
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, L"Restore");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | MF_GRAYED, 2, L"Close");
  AppendMenu(menu, MF_STRING, 3, L"");
  // Posted before the menu opens, so it waits in the queue until the menu's own loop dispatches
  // it. Without it nothing would press Escape and TrackPopupMenu would not return.
  PostMessage(owner, kLookAtMenu, 0, 0);
  // TPM_RETURNCMD makes the result the chosen item's id. The selectable items have nonzero ids, so
  // 0 can only mean that none was picked.
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 50, 50, 0, owner, nullptr), 0) << "Escape chooses nothing";
  // An empty capture would count no dark pixels and satisfy the two zero checks below without
  // showing anything.
  ASSERT_FALSE(g_menuShot.pixels.empty());
  const int row = orva::win::kMenuItemHeight;
  EXPECT_GT(DarkPixels(g_menuShot, 0, row), 10) << "Restore";
  // Item n fills rows n * row up to (n + 1) * row, the separator taking a full row as well.
  EXPECT_EQ(DarkPixels(g_menuShot, row, 2 * row), 0) << "the separator";
  EXPECT_GT(DarkPixels(g_menuShot, 2 * row, 3 * row), 10) << "a greyed item keeps its text";
  EXPECT_EQ(DarkPixels(g_menuShot, 3 * row, 4 * row), 0) << "an empty text draws nothing";
  DestroyMenu(menu);
  DestroyWindow(owner);
}

}  // namespace
