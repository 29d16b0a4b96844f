// Window shadows from off-screen pixels: four dark bands around a dialog over
// its owner's rectangle, clear inside, following the dialog's state and place.
#include <gtest/gtest.h>

#include "app/controls/wnd_shadow.h"
#include "platform/gfx/window_dc.h"
#include "platform/win/built_in_modules.h"
#include "platform/win/display.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

// Each drawing test gives a plain popup dialog a shadow over an owner rectangle and reads single
// pixels from a capture of the shadow's layer window. The dialog starts at 200,150 and is 400 by
// 300, so it covers x from 200 to 600 and y from 150 to 450. A map leads from a dialog to its
// current shadow, and the shadows live on the test's stack, so each test destroys its dialog
// before they go. Initialize succeeds once per process, which is why SetUp keeps its outcome in
// statics.
class WndShadowTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"OrvaShadowedDialog";
    RegisterClassEx(&windowClass);
    // Once per process: the first Initialize happens on a system without the function.
    static bool initialized = [] {
      // The order can't be turned round: after a successful Initialize a further one fails anyway,
      // so the attempt without the function has to come first. Its result is kept for the test
      // that checks it, and the real function is put back for the second attempt.
      orva::gfx::RegisterWindowFunctions();
      orva::win::RegisterBuiltInFunction(L"user32", "UpdateLayeredWindow", nullptr);
      s_failedWithout = !CWndShadow::Initialize(nullptr);
      orva::win::RegisterBuiltInFunction(L"user32", "UpdateLayeredWindow",
                                         reinterpret_cast<FARPROC>(&UpdateLayeredWindow));
      return CWndShadow::Initialize(nullptr);
    }();
    ASSERT_TRUE(initialized);
  }

  HWND Dialog(DWORD style) {
    return CreateWindowEx(0, L"OrvaShadowedDialog", L"Dialog", WS_POPUP | style, 200, 150, 400, 300, nullptr,
                          nullptr, nullptr, nullptr);
  }
  static void ExpectTheLayerGoesWith(HWND dialog, const CWndShadow& shadow) {
    // The handle is copied first, so that it can still be checked after the dialog's destruction,
    // whatever the shadow does with its member.
    HWND layer = shadow.shadowWnd;
    DestroyWindow(dialog);
    EXPECT_FALSE(IsWindow(layer));
    EXPECT_FALSE(CWndShadow::GetShadowMap().contains(dialog));
  }
  static uint32_t Alpha(const orva::win::SFrame& frame, int x, int y) {
    // Pixels lie row by row, with the alpha in the top byte. The widening comes before the
    // multiplication, so the index is computed in size_t.
    return frame.pixels[static_cast<size_t>(y) * frame.size.cx + x] >> 24;
  }

  static bool s_failedWithout;
};

bool WndShadowTest::s_failedWithout = false;

TEST_F(WndShadowTest, WithoutUpdateLayeredWindowNothingIsInitialisedAndInitialisingTwiceFails) {
  EXPECT_TRUE(s_failedWithout);
  EXPECT_FALSE(CWndShadow::Initialize(nullptr));
}

TEST_F(WndShadowTest, FourBandsOfAlphaHundredSurroundTheDialogAndFollowIt) {
  HWND dialog = Dialog(WS_VISIBLE);
  CWndShadow shadow;
  shadow.overlayRect = RECT{0, 0, 800, 600};
  shadow.Create(dialog);
  ASSERT_NE(shadow.shadowWnd, nullptr);
  EXPECT_EQ(CWndShadow::GetShadowMap().at(dialog), &shadow);
  orva::win::SFrame layer = orva::win::CaptureWindow(shadow.shadowWnd);
  ASSERT_EQ(layer.size.cx, 800);
  struct SCase {
    int x, y;
    uint32_t alpha;
  } cases[] = {{100, 300, 100}, {400, 100, 100}, {700, 300, 100}, {400, 500, 100}, {400, 300, 0}, {10, 10, 100}};
  for (const SCase& c : cases) EXPECT_EQ(Alpha(layer, c.x, c.y), c.alpha) << c.x << "," << c.y;
  EXPECT_EQ(layer.pixels[300 * 800 + 100] & 0xFFFFFF, 0u);  // black

  // A moved dialog: the layer stays over the owner, drawn around the dialog's new place.
  SetWindowPos(dialog, nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT layerRect{};
  GetWindowRect(shadow.shadowWnd, &layerRect);
  EXPECT_EQ(layerRect.left, 0);
  EXPECT_EQ(layerRect.right, 800);
  layer = orva::win::CaptureWindow(shadow.shadowWnd);
  // The dialog now covers x from 20 to 420 and y from 30 to 330. The point 100,100 was in shadow
  // before and is clear now, while 500,400 was inside the old place and is dark now.
  EXPECT_EQ(Alpha(layer, 100, 100), 0u);
  EXPECT_EQ(Alpha(layer, 500, 400), 100u);

  // A maximised dialog has no shadow. Restoring it brings the same layer window back.
  ShowWindow(dialog, SW_MAXIMIZE);
  EXPECT_FALSE(IsWindowVisible(shadow.shadowWnd));
  ShowWindow(dialog, SW_RESTORE);
  EXPECT_TRUE(IsWindowVisible(shadow.shadowWnd));
  ExpectTheLayerGoesWith(dialog, shadow);
}

TEST_F(WndShadowTest, ADialogCreatedHiddenGetsItsLayerDrawnWhenFirstShown) {
  HWND dialog = Dialog(0);
  CWndShadow shadow;
  shadow.overlayRect = RECT{0, 0, 800, 600};
  shadow.Create(dialog);
  EXPECT_FALSE(IsWindowVisible(shadow.shadowWnd));
  ShowWindow(dialog, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(shadow.shadowWnd));
  // The layer is visible at once, but its pixels are waited for while messages are pumped, because
  // the drawing may come with a later one.
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
    orva::win::SFrame layer = orva::win::CaptureWindow(shadow.shadowWnd);
    return layer.size.cx == 800 && Alpha(layer, 100, 300) == 100;
  }));
  // The layer takes no clicks.
  EXPECT_EQ(SendMessage(shadow.shadowWnd, WM_NCHITTEST, 0, 0), 0);
  DestroyWindow(dialog);
}

TEST_F(WndShadowTest, ASecondCreateForTheSameDialogReplacesItsLayerAndKeepsOneSubclass) {
  HWND dialog = Dialog(WS_VISIBLE);
  CWndShadow first;
  first.overlayRect = RECT{0, 0, 800, 600};
  first.Create(dialog);
  // The first layer's handle is kept, since the second Create is expected to destroy that window.
  HWND firstLayer = first.shadowWnd;
  CWndShadow second;
  second.overlayRect = RECT{100, 100, 700, 500};
  second.Create(dialog);
  EXPECT_FALSE(IsWindow(firstLayer));
  EXPECT_EQ(CWndShadow::GetShadowMap().at(dialog), &second);
  // A third Create meets a dialog that is already subclassed. If it stored the shadow's procedure
  // as the dialog's own, the next message would call itself without end. The hit test below, at a
  // point inside the dialog, would then not come back with HTCLIENT.
  second.Create(dialog);
  // Messages still reach the dialog's own procedure once, without recursing.
  EXPECT_EQ(SendMessage(dialog, WM_NCHITTEST, 0, MAKELPARAM(300, 200)), HTCLIENT);
  // Hiding the dialog must hide the layer of the second shadow, the one now in the map.
  ShowWindow(dialog, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(second.shadowWnd));
  ExpectTheLayerGoesWith(dialog, second);
}

}  // namespace
