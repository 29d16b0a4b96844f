// A local picture or audio card dragged onto the slide on the test display,
// the pointer and its button driven through XTest: the file goes in where it
// was dropped, and the insert button afterwards puts it at the controller's
// default place again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/win/clock.h"
#include "platform/win/display.h"
#include "platform/win/pointer_input.h"
#include "ppt/controller/ppt_shared_state.h"
#include "resource/card/skin/local_media_items.h"
#include "tests/resource/card/skin/host_card_fixture.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace orva::test {
namespace {

using namespace PowerPoint;

// The presentation's window under the frame's caption band, and a point on it.
constexpr RECT kHostWindow{150, 330, 750, 680};
constexpr POINT kDropAt{420, 470};

class LocalItemDropTest : public HostCardTest {
 protected:
  void SetUp() override {
    HostCardTest::SetUp();
    // The pointer and its button are read from the test display.
    orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent);
    m_display = XOpenDisplay(nullptr);
    ASSERT_NE(m_display, nullptr);
    WNDCLASSEX windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"OrvaDropHost";
    RegisterClassEx(&windowClass);
    m_host = CreateWindowEx(0, L"OrvaDropHost", L"", WS_POPUP | WS_VISIBLE, kHostWindow.left, kHostWindow.top,
                            kHostWindow.right - kHostWindow.left, kHostWindow.bottom - kHostWindow.top, nullptr,
                            nullptr, nullptr, nullptr);
    g_hPPTWnd = m_host;
    Presentation(1);
  }
  void TearDown() override {
    if (m_display != nullptr) {
      XTestFakeButtonEvent(m_display, 1, False, 0);
      XCloseDisplay(m_display);
    }
    g_hPPTWnd = nullptr;
    DestroyWindow(m_host);
    HostCardTest::TearDown();
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  }
  std::wstring File(const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = Home() / "teacher" / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return FromFsPath(file);
  }
  void Button(bool down) {
    XTestFakeButtonEvent(m_display, 1, down ? True : False, 0);
    XFlush(m_display);
    ASSERT_TRUE(PumpUntil([&] { return ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0) == down; }));
  }
  // Pressed on the card, moved out of the panel onto the slide, released there.
  void DragOntoSlide(CResourceItemUI* card) {
    XTestFakeMotionEvent(m_display, -1, kDropAt.x, kDropAt.y, 0);
    Button(true);
    ASSERT_TRUE(PumpUntil([&] {
      POINT at{};
      GetCursorPos(&at);
      return at.x == kDropAt.x && at.y == kDropAt.y;
    }));
    DuiLib::TEventUI event;
    event.Type = DuiLib::UIEVENT_BUTTONDOWN;
    event.ptMouse = {20, 20};
    event.dwTimestamp = GetTickCount();
    card->OnDragEvent(event);
    event.Type = DuiLib::UIEVENT_MOUSEMOVE;
    event.ptMouse = {-60, 20};  // left of the panel, over the slide
    card->OnDragEvent(event);
    Button(false);
    event.Type = DuiLib::UIEVENT_BUTTONUP;
    card->OnDragEvent(event);
  }
  Shape LastShape() {
    Shapes shapes = ActiveSlide(1).GetShapes();
    return shapes.Item(VARIANT::I4(shapes.GetCount()));
  }

  Display* m_display = nullptr;
  HWND m_host = nullptr;
};

TEST_F(LocalItemDropTest, ADraggedCardGoesInAtTheDropPointAndItsButtonAtTheDefaultPlace) {
  const struct {
    const char* name;
    std::function<CResourceItemUI*()> make;
  } cards[] = {
      {"picture", [&] { return m_window.AddLocal<CLocalPhotoItemUI>([] { return new CLocalPhotoItemUI; },
                                                                    File("p.png", PngOf(300, 200)), L"p"); }},
      {"audio", [&] { return m_window.AddLocal<CLocalMusicItemUI>([] { return new CLocalMusicItemUI; },
                                                                  File("song.mp3", "ID3"), L"song"); }},
  };
  size_t finished = 0;
  for (const auto& item : cards) {
    SCOPED_TRACE(item.name);
    CResourceItemUI* card = item.make();
    DragOntoSlide(card);
    ASSERT_TRUE(InsertsFinished(++finished));
    Shape dropped = LastShape();
    const float droppedLeft = dropped.GetLeft(), droppedTop = dropped.GetTop();
    const float width = dropped.GetWidth(), height = dropped.GetHeight();

    DuiLib::TNotifyUI notify;
    card->OnToolbarButton(0, notify);
    ASSERT_TRUE(InsertsFinished(++finished));
    Shape placed = LastShape();
    EXPECT_FALSE(placed.GetLeft() == droppedLeft && placed.GetTop() == droppedTop)
        << "the drop point is used once: " << droppedLeft << "," << droppedTop;
    EXPECT_EQ(placed.GetWidth(), width);
    EXPECT_EQ(placed.GetHeight(), height);
  }
}

}  // namespace
}  // namespace orva::test
