// A toolkit window whose skin is a translucent shade (a guide's or a message
// box's backdrop) over another program's window on an X screen without a
// compositing manager: the window below shows through the shade darkened, and
// the shade's opaque card in its own colour.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dui/window_backend.h"
#include "platform/dui/x11_backend.h"
#include "platform/win/layered_window.h"
#include "tests/platform/dui/skin_window.h"
#include "tests/support/program_folder.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr uint32_t kBelow = 0x3080C0;  // the other program's window
constexpr POINT kAt{100, 100};

class SeeThroughWindowTest : public orva::test::ProgramFolderTest {
 protected:
  uint32_t ScreenAt(Display* x, int left, int top) {
    XImage* image = XGetImage(x, DefaultRootWindow(x), left, top, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFF;
    const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }
  static bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 3) return false;
    }
    return true;
  }
};

TEST_F(SeeThroughWindowTest, TheWindowBelowShowsThroughTheShadeDarkenedAndTheCardInItsOwnColour) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  auto& backend = DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::DisplayIfPresent);
  ASSERT_STREQ(backend.Name(), L"x11");
  Display* x = XOpenDisplay(nullptr);
  ASSERT_NE(x, nullptr);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = kBelow;
  const Window below = XCreateWindow(x, DefaultRootWindow(x), 0, 0, 800, 600, 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapWindow(x, below);
  XSync(x, False);

  orva::test::CSkinWindow window(L"shade.xml");
  ASSERT_NE(window.Open(kAt.x, kAt.y), nullptr);
  orva::win::SetSeeThroughWhereBlended(window);
  window.ShowWindow(true);
  window.GetPaintManager().Paint();

  const uint32_t darkened = (kBelow >> 1) & 0x7F7F7F;  // half of each channel, as the shade's alpha is half
  uint32_t shade = 0;
  uint32_t card = 0;
  EXPECT_TRUE(orva::test::PumpUntil([&] { return Near(shade = ScreenAt(x, kAt.x + 200, kAt.y + 50), darkened); }))
      << "the shade shows " << std::hex << shade << ", not " << darkened;
  EXPECT_TRUE(orva::test::PumpUntil([&] { return Near(card = ScreenAt(x, kAt.x + 200, kAt.y + 250), 0xFFFFFF); }))
      << "the card shows " << std::hex << card;
  DestroyWindow(window);
  XCloseDisplay(x);
  DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::OffScreen);
}

}  // namespace
