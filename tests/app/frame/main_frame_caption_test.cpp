// The caption as a teacher sees it, captured off-screen with the program's own
// images in each of its looks (idle, a button hovered, a button pressed, a
// button disabled, a teacher logged in) and kept as PNG files in the test
// output folder. Every button draws its line work and its text inside its own
// rectangle; hovering lightens a plate, pressing darkens it, disabling dims it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/frame/routing/presentation_control.h"
#include "platform/dui/language.h"
#include "platform/win/window_placement.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/app/frame/routing/routing_fixture.h"
#include "tests/app/skin/skin_frame_support.h"
#include "tests/support/frame_png.h"

namespace orva::test {
namespace {

constexpr int kWidth = 1600;

struct SLook {
  int bright = 0;  // near-white pixels: line work and text
  double luma = 0;  // mean brightness
};

class CaptionLookTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The caption's texts, from a language file of the test's own.
    const std::filesystem::path folder = Root() / "language";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "en_US.lang")
        << "136016=Log in\n136018=Open\n136019=Save\n136024=Undo\n136038=Redo\n"
           "136037=Insert\n136023=Classroom\n136039=Prepare\n136041=Play\n136042=Phone\n"
           "127005=Orvashow\n";
    ASSERT_TRUE(DuiLib::CLanguage::Load(folder.wstring().c_str(), L"en_US"));
    std::ofstream(Home() / "Version.dat") << "1.0.0";
    frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    ::SetWindowPos(frameWindow, nullptr, 0, 0, kWidth, 900, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame->ShowWindow(SW_SHOW);
    PumpWindowMessages();
  }

  // The window now; its caption is kept as caption_<name>.png in the test output folder.
  orva::win::SFrame Shot(const char* name) {
    ::SendMessage(frameWindow, WM_NCPAINT, 0, 1);
    orva::win::SFrame shot = orva::win::CaptureWindow(frameWindow);
    orva::win::SFrame caption{SIZE{shot.size.cx, std::min<LONG>(shot.size.cy, 50)}, {}};
    caption.pixels.assign(shot.pixels.begin(), shot.pixels.begin() + caption.size.cx * caption.size.cy);
    EXPECT_TRUE(
        SaveFramePng(caption, std::filesystem::path(ORVA_TEST_OUTPUT_DIR) / (std::string("caption_") + name + ".png")));
    return shot;
  }
  static SLook LookIn(const orva::win::SFrame& shot, const RECT& r) {
    SLook look;
    int count = 0;
    for (LONG y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, shot.size.cy); ++y) {
      for (LONG x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, shot.size.cx); ++x) {
        uint32_t p = shot.pixels[static_cast<size_t>(y) * shot.size.cx + x];
        int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
        look.bright += red > 200 && green > 200 && blue > 200;
        look.luma += (red + green + blue) / 3.0;
        ++count;
      }
    }
    if (count) look.luma /= count;
    return look;
  }
  RECT Rect(int id) { return frame->GetButton(id).rect; }
  POINT Middle(int id) {
    RECT r = Rect(id);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  CMainFrame* frame = nullptr;
};

TEST_F(CaptionLookTest, EveryButtonDrawsItsLineWorkAndItsTextInsideItsRectangle) {
  const orva::win::SFrame idle = Shot("idle");
  ASSERT_EQ(idle.size.cx, kWidth);
  // The bar itself is the caption blue, not white, so what is white is drawn by a button.
  EXPECT_EQ(LookIn(idle, RECT{700, 0, 720, 50}).bright, 0);
  EXPECT_GT(LookIn(idle, RECT{700, 0, 720, 50}).luma, 60);

  for (int id : {7, 9, 10, 11, 12, 14, 18, 19, 20, 216, 217, 219, 220, 221, 110, 111, 112}) {
    const RECT r = Rect(id);
    EXPECT_GT(r.right - r.left, 0) << id;
    EXPECT_GE(r.top, 0) << id;
    EXPECT_LE(r.bottom, 50) << id;
    EXPECT_GT(LookIn(idle, r).bright, 20) << "button " << id << " draws white line work or text in its rectangle";
  }
  // A text button's text follows its plate's left edge; the text alone makes it as wide as it is.
  for (int id : {9, 18, 19, 20}) {
    const RECT r = Rect(id);
    EXPECT_GT(LookIn(idle, RECT{r.left, 15, (r.left + r.right) / 2, 35}).bright, 5) << id;
  }
  // The preparation plate carries its label right of its glyph.
  const RECT preparation = Rect(220);
  EXPECT_GT(LookIn(idle, RECT{preparation.left + 35, 15, preparation.right - 10, 35}).bright, 10);
  // The logo's tooltip names the program and its version, the build label on a line of its own.
  EXPECT_EQ(frame->GetButton(7).tooltipText, std::wstring(L"Orvashow 1.0.0 \r\n ") + kBuildLabel);
}

TEST_F(CaptionLookTest, HoverLightensAPlatePressingDarkensItAndDisablingDimsTheLineWork) {
  const RECT open = Rect(10);
  const SLook idle = LookIn(Shot("idle"), open);

  PointAt(frameWindow, orva::win::kPointerMove, Middle(10));
  ASSERT_TRUE(frame->GetButton(10).hover);
  const SLook hover = LookIn(Shot("hover"), open);
  EXPECT_GT(hover.luma, idle.luma + 5);

  PointAt(frameWindow, orva::win::kPointerLeftDown, Middle(10));
  ASSERT_TRUE(frame->GetButton(10).pressed);
  const SLook pressed = LookIn(Shot("pressed"), open);
  EXPECT_LT(pressed.luma, idle.luma - 5);
  PointAt(frameWindow, orva::win::kPointerMove, POINT{700, 400});

  const RECT next = Rect(219);
  const SLook enabled = LookIn(Shot("enabled"), next);
  ASSERT_TRUE(frame->EnableButton(219, false));
  const SLook disabled = LookIn(Shot("disabled"), next);
  EXPECT_GT(enabled.bright, 20);
  EXPECT_LT(disabled.bright, enabled.bright / 4) << "the disabled chevron is no longer white";
}

TEST_F(CaptionLookTest, ALoggedInTeacherShowsHerPhotoAndNameOnTheHeadButton) {
  const RECT loggedOut = Rect(217);
  Shot("logged_out");
  // A photo of one colour, so its round copy is found in the caption.
  const std::filesystem::path photo = Root() / "photo.png";
  orva::win::SFrame red{SIZE{64, 64}, std::vector<uint32_t>(64 * 64, 0xFFE03030u)};
  ASSERT_TRUE(SaveFramePng(red, photo));
  ASSERT_TRUE(frame->m_accountCaption.UpdateHeadAvatar(photo.wstring()));
  frame->m_pBtnHead->SetText(L"Ms Li (teacher)");
  const orva::win::SFrame shot = Shot("logged_in");
  const RECT head = Rect(217);
  EXPECT_GT(head.right - head.left, loggedOut.right - loggedOut.left) << "the longer name widens the button";
  int reddish = 0;
  for (LONG y = head.top; y < head.bottom; ++y) {
    for (LONG x = head.left; x < head.left + 50; ++x) {
      uint32_t p = shot.pixels[static_cast<size_t>(y) * shot.size.cx + x];
      reddish += ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 90;
    }
  }
  EXPECT_GT(reddish, 300) << "the photo, made round, stands where the head icon stood";
  EXPECT_GT(LookIn(shot, RECT{head.left + 50, 15, head.right, 35}).bright, 10) << "the name follows it";
}

// The play button starts the show on a host that is ready, as the host's own show key would.
TEST_F(CaptionLookTest, ThePlayButtonStartsTheShowOnAReadyHost) {
  CRecordingPresentationControl control;
  PresentationControlSlot::Install(&control);
  ClickAt(frameWindow, Middle(19));
  EXPECT_TRUE(control.calls.empty()) << "no host is ready yet";
  control.hostReady = true;
  ClickAt(frameWindow, Middle(19));
  PresentationControlSlot::Install(nullptr);
  EXPECT_EQ(control.calls, std::vector<std::string>{"Play"});
}

}  // namespace
}  // namespace orva::test
