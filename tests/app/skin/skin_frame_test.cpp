// The skinned frame off-screen: caption layout, the system buttons' clicks,
// hover notices, the reserved area and the frame's size limits.
#include <gtest/gtest.h>

#include <memory>

#include <string>

#include "platform/dui/window_backend.h"
#include "platform/win/display.h"
#include "platform/win/window_placement.h"
#include "tests/app/skin/skin_frame_support.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::ClickAt;
using orva::test::CRecordingSkinFrame;
using orva::test::PointAt;

class SkinFrameTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    // The frame takes its images when it is made: the cache must know the skin folder first.
    SkinImageCache::DestroyInstance();
    SkinImageCache::GetInstance()->SetFolder(std::wstring(L"" ORVA_SKINS_DIR) + L"Title\\");
    holder = std::make_unique<CRecordingSkinFrame>();
  }
  void TearDown() override {
    if (holder && holder->GetSafeHwnd()) holder->DestroyWindow();
    holder.reset();
    ProgramFolderTest::TearDown();
  }
  int Width() {
    RECT rect{};
    GetWindowRect(Frame().GetSafeHwnd(), &rect);
    return rect.right - rect.left;
  }
  void Resize(int width) {
    SetWindowPos(Frame().GetSafeHwnd(), nullptr, 0, 0, width, 800, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Frame().SendMessage(WM_NCPAINT, 0, 1);
  }

  CRecordingSkinFrame& Frame() { return *holder; }
  std::unique_ptr<CRecordingSkinFrame> holder;
};

TEST_F(SkinFrameTest, SystemButtonsSitAtTheirRightAnchoredPlacesAndAnswerTheirHitCodes) {
  ASSERT_TRUE(Frame().Open(100, 100, 1280, 800));
  HWND window = Frame().GetSafeHwnd();
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 1280 - 6);
  EXPECT_EQ(client.bottom, 800 - 53);
  struct SCase {
    int id;
    RECT rect;
    LRESULT hit;
  } cases[] = {
      {110, {1280 - 43, 10, 1280 - 13, 40}, HTCLOSE},
      {111, {1280 - 80, 10, 1280 - 50, 40}, HTMAXBUTTON},
      {112, {1280 - 117, 10, 1280 - 87, 40}, HTMINBUTTON},
      {9999, {1280 - 159, 6, 1280 - 9, 50}, HTCAPTION},  // no hit code of its own
  };
  for (const SCase& c : cases) {
    const RECT& r = Frame().GetButton(c.id).rect;
    EXPECT_EQ(r.left, c.rect.left) << c.id;
    EXPECT_EQ(r.right, c.rect.right) << c.id;
    EXPECT_EQ(r.top, c.rect.top) << c.id;
    POINT inside{(c.rect.left + 3), (c.rect.top + c.rect.bottom) / 2};
    if (c.id == 9999) inside.x = 1280 - 140;
    EXPECT_EQ(Frame().SendMessage(WM_NCHITTEST, 0, orva::win::PackScreenPoint(POINT{100 + inside.x, 100 + inside.y})),
              c.hit)
        << c.id;
  }
  EXPECT_EQ(Frame().SendMessage(WM_NCHITTEST, 0, orva::win::PackScreenPoint(POINT{100 + 18, 100 + 16})), HTSYSMENU);
  EXPECT_EQ(Frame().SendMessage(WM_NCHITTEST, 0, orva::win::PackScreenPoint(POINT{100 + 1, 100 + 400})), HTLEFT);
  EXPECT_FALSE(Frame().EnableButton(4242, true));
  EXPECT_TRUE(Frame().EnableButton(112, false));
  EXPECT_TRUE(Frame().GetButton(112).disabled);
  // The smallest size on a 1920-pixel screen.
  MINMAXINFO limits = orva::win::MinMaxInfoOf(window);
  EXPECT_EQ(limits.ptMinTrackSize.x, 1100);
  EXPECT_EQ(limits.ptMinTrackSize.y, 768);
}

// Made without a size, as the main frame is, the frame once came back from its maximised state as a dot.
TEST_F(SkinFrameTest, AFrameMadeWithoutASizeStartsAtTheSmallestSizeItMayHave) {
  ASSERT_TRUE(Frame().Open(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0));
  RECT made{};
  GetWindowRect(Frame().GetSafeHwnd(), &made);
  EXPECT_EQ(made.right - made.left, 1100);
  EXPECT_EQ(made.bottom - made.top, 768);
}

// A narrow frame once shifted the left group left, out of the caption with the logo and the first commands.
TEST_F(SkinFrameTest, TheCaptionsLeftGroupKeepsToItsEdgeAtEveryWidthAndNarrowWindowsCutTexts) {
  ASSERT_TRUE(Frame().Open(0, 0, 1280, 800));
  CDUIButton* flow = Frame().AddNamedButton(3, 200, RECT{0, 10, 60, 40}, L"download", L"", false, true);
  CDUIButton* texted = Frame().AddStripButton(300, RECT{600, 10, 500, 40}, nullptr, 0, std::wstring(80, L'W'), true);
  // The text is measured wrapped in a 250-pixel box, so a full line is at most 250 pixels and within a glyph of it.
  struct SCase {
    int width;
    LONG minTextWidth;
    LONG maxTextWidth;
  } cases[] = {
      {1920, 14 + 235, 14 + 250},
      {1280, 14 + 235, 14 + 250},
      {1251, 14 + 235, 14 + 250},
      {1100, 14 + 100, 14 + 100},  // 250 - (1250 - 1100)
  };
  for (const SCase& c : cases) {
    Resize(c.width);
    EXPECT_EQ(flow->rect.left, 12) << c.width;
    LONG textWidth = texted->rect.right - texted->rect.left;
    EXPECT_GE(textWidth, c.minTextWidth) << c.width;
    EXPECT_LE(textWidth, c.maxTextWidth) << c.width;
  }
}

TEST_F(SkinFrameTest, HoverNoticesEnterMoveAndLeaveAndTheReservedAreaNeverHovers) {
  ASSERT_TRUE(Frame().Open(50, 50, 1280, 800));
  HWND window = Frame().GetSafeHwnd();
  PointAt(window, orva::win::kPointerMove, POINT{1280 - 28, 25});
  PointAt(window, orva::win::kPointerMove, POINT{1280 - 27, 26});
  PointAt(window, orva::win::kPointerMove, POINT{600, 400});  // into the client area
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return Frame().HasNotice(110, 3); }));
  std::vector<std::pair<WPARAM, LPARAM>> expected = {{110, 1}, {110, 2}, {110, 3}};
  EXPECT_EQ(Frame().buttonNotices, expected);

  Frame().buttonNotices.clear();
  RECT before{};
  GetWindowRect(window, &before);
  ClickAt(window, POINT{1280 - 140, 25});
  PointAt(window, orva::win::kPointerMove, POINT{600, 400});
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return Frame().HasNotice(9999, 3); }));
  EXPECT_FALSE(Frame().HasNotice(9999, 1));
  EXPECT_FALSE(Frame().GetButton(9999).pressed);
  EXPECT_TRUE(Frame().commands.empty());
  RECT after{};
  GetWindowRect(window, &after);
  EXPECT_EQ(after.left, before.left);
}

TEST_F(SkinFrameTest, TwoCloseClicksWithinASecondWhileClosingSendOneClose) {
  ASSERT_TRUE(Frame().Open(0, 0, 1280, 800));
  Frame().keepOpen = true;
  DWORD now = 0;
  Frame().SetTickSource([&] { return now; });
  struct SStep {
    DWORD tick;
    int closes;
  } steps[] = {
      {0xFFFFFE00u, 1},  // the first click closes and sets the flag
      {0x00000120u, 1},  // 800 ms later, across the tick count's wrap
      {0x00000520u, 2},  // more than a second after the last close
  };
  for (const SStep& step : steps) {
    now = step.tick;
    ClickAt(Frame().GetSafeHwnd(), POINT{1280 - 28, 25});
    EXPECT_EQ(Frame().closeCommands, step.closes) << step.tick;
  }
  EXPECT_TRUE(IsWindow(Frame().GetSafeHwnd()));
}

TEST_F(SkinFrameTest, NonSystemButtonsPostTheirCommandAndCaptionDoubleClicksToggleMaximised) {
  ASSERT_TRUE(Frame().Open(0, 0, 1280, 800));
  HWND window = Frame().GetSafeHwnd();
  Frame().AddNamedButton(3, 200, RECT{0, 10, 60, 40}, L"download", L"", false, true);
  Frame().SendMessage(WM_NCPAINT, 0, 1);
  RECT r = Frame().GetButton(200).rect;
  ClickAt(window, POINT{(r.left + r.right) / 2, 25});
  EXPECT_EQ(Frame().commands, (std::vector<UINT>{200}));
  EXPECT_TRUE(Frame().GetButton(200).checked);
  PointAt(window, orva::win::kPointerLeftDouble, POINT{600, 20});
  EXPECT_TRUE(IsZoomed(window));
  EXPECT_EQ(Frame().GetButton(111).name, L"restore");
  PointAt(window, orva::win::kPointerLeftDouble, POINT{600, 20});
  EXPECT_FALSE(IsZoomed(window));
  EXPECT_EQ(Frame().GetButton(111).name, L"max");
  ClickAt(window, POINT{1280 - 102, 25});  // minimise
  EXPECT_TRUE(IsIconic(window));
}

}  // namespace
