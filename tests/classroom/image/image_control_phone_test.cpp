// The image control as a teacher and a phone use it together during a show of
// the in-memory host on the X server: the test phone over loopback opens a
// picture and moves it, the teacher zooms and drags it with the mouse and
// closes it with Esc, and the phone hears what the teacher did and nothing of
// what it did itself.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "classroom/image/transform_canvas_view.h"
#include "platform/dui/window_backend.h"
#include "platform/net/stream_listener.h"
#include "platform/pptcom/presentation_host.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "remote/files/recv_file_path.h"
#include "remote/processor/connection_code.h"
#include "remote/push/tool_push.h"
#include "remote/service/phone_link_service.h"
#include "core/qr/connection_qr_code.h"
#include "tests/app/controls/box_loop.h"
#include "tests/classroom/image/image_control_fixture.h"
#include "tests/support/phone_client/phone_user.h"

// Last: the X headers define names the others use.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace orva::test {
namespace {

using phone::CPhoneUser;
using phone::SReceived;

constexpr uint32_t kGreen = 0xFF2E9E6B;

uint32_t F(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return bits;
}

class ImageControlPhoneTest : public ImageControlFixture {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent);
    DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::DisplayIfPresent);
    ImageControlFixture::SetUp();
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    PowerPoint::CPresentationHost::Install();
    PowerPoint::_Application app = PowerPoint::CPresentationHost::Running()->Application();
    m_presentation = app.GetPresentations().Add();
    m_presentation.GetSlides().Add(1, PowerPoint::ppLayoutBlank);
    ASSERT_NE(CPPTControllerManager::GetInstance(), nullptr);
    g_hSlideShowWnd = m_presentation.GetSlideShowSettings().Run().GetHWND();
    ASSERT_TRUE(IsWindow(g_hSlideShowWnd.load())) << g_hSlideShowWnd.load();
    InstallImageCtrlDialogManager();

    auto loopback = [] { return CStreamListener::ListenTcp(0, true); };
    m_link = std::make_unique<CPhoneLinkService>(SPhoneLinkParts{loopback, loopback});
    m_link->Start();
    SConnectionInfo info;
    info.connectionCode = CConnectionCode::GetInstance()->Current();
    ASSERT_TRUE(m_phone.Connect(m_link->Lan().Port()));
    ASSERT_TRUE(m_phone.Logon(phone::CodeFromAddress(BuildConnectionAddress(info))));
    // The logon is announced on the UI thread, so it is served while the answer is awaited.
    ASSERT_TRUE(PumpMessagesUntil([&] {
      const auto received = m_phone.Received();
      return std::any_of(received.begin(), received.end(),
                         [](const SReceived& r) { return r.Major() == 1 && r.Minor() == 1; });
    }));
  }
  void TearDown() override {
    if (m_x == nullptr) return;
    m_phone.Close();
    if (m_link) m_link->Stop();
    ImageControlFixture::TearDown();
    PhoneImageControl::Install(nullptr);
    ImageCtrlDialogManagerSlot::Install(nullptr);
    g_hSlideShowWnd = nullptr;
    PowerPoint::CPresentationHost::Uninstall();
    XCloseDisplay(m_x);
  }

  // The image control's pushes (3/18) with that sub-type the phone has read so far.
  size_t Pushes(uint32_t sub) {
    size_t count = 0;
    for (const SReceived& received : m_phone.Received()) {
      if (received.Major() == 3 && received.Minor() == kPushImageControl && received.Word(3) == sub) ++count;
    }
    return count;
  }
  bool WaitForPushes(uint32_t sub, size_t count) {
    return PumpMessagesUntil([&] { return Pushes(sub) >= count; });
  }
  void Pointer(int x, int y) {
    XTestFakeMotionEvent(m_x, -1, x, y, 0);
    XSync(m_x, False);
  }
  void Button(bool down) {
    XTestFakeButtonEvent(m_x, 1, down ? True : False, 0);
    XSync(m_x, False);
  }
  static uint32_t PixelAt(const orva::win::SFrame& frame, int x, int y) {
    return frame.pixels[static_cast<size_t>(y) * static_cast<size_t>(frame.size.cx) + static_cast<size_t>(x)];
  }

  Display* m_x = nullptr;
  PowerPoint::_Presentation m_presentation;
  std::unique_ptr<CPhoneLinkService> m_link;
  CPhoneUser m_phone{{901, "Ann"}};
};

TEST_F(ImageControlPhoneTest, APhonesPictureOpensOverTheShowAndOnlyTheTeachersChangesAreToldToThePhone) {
  const std::filesystem::path received(GetRecvFilePath(L"cat.png"));
  WritePicture(received, 400, 300, kGreen);
  ASSERT_TRUE(m_phone.Send(phone::Packet(2, 5, {1u, std::string("cat.png")})));
  ASSERT_TRUE(PumpMessagesUntil([&] { return manager->Find(L"cat.png") != nullptr; }));
  CImageControlDialogUI* dialog = manager->Find(L"cat.png");
  const HWND window = dialog->GetHWND();
  ASSERT_TRUE(PumpMessagesUntil([&] { return IsWindowVisible(window) && orva::win::NativeWindowOf(window) != 0; }));

  // Fitted above the bottom bar: 400 x 300 fills 1320 x 990 from x = 300 on a 1920 x 1080 monitor.
  const RECT monitor = GetSlideShowMonitorRect();
  ASSERT_EQ(monitor.right - monitor.left, 1920);
  const RECT& picture = dialog->Placement().Label();
  EXPECT_EQ(picture.left, 300);
  EXPECT_EQ(picture.right - picture.left, 1320);
  dialog->GetPaintManager().Paint();
  const orva::win::SFrame frame = orva::win::CaptureWindow(window);
  ASSERT_EQ(frame.size.cx, 1920);
  EXPECT_EQ(PixelAt(frame, 960, 600) | 0xFF000000u, kGreen) << "the picture";
  EXPECT_EQ(PixelAt(frame, 400, 100) & 0xFFFFFF, 0u) << "its dark corner, the right way up";
  EXPECT_NE(PixelAt(frame, 100, 600) | 0xFF000000u, kGreen) << "the backdrop beside it";

  // The teacher zooms in and drags the picture to the right.
  ClickControl(window, L"zoomin");
  ASSERT_TRUE(WaitForPushes(kImageScaled, 1));
  ASSERT_TRUE(dialog->Placement().IsZoomedIn());
  const POINT before = dialog->Placement().Center();
  Pointer(before.x, before.y);
  Button(true);
  for (int step = 1; step <= 5; ++step) Pointer(before.x + 20 * step, before.y + 10 * step);
  Button(false);
  ASSERT_TRUE(PumpMessagesUntil([&] { return dialog->Placement().Center().x >= before.x + 100; }));
  EXPECT_EQ(dialog->Placement().Center().y, before.y + 50);
  ASSERT_TRUE(WaitForPushes(kImageMoved, 1));
  const size_t movesTold = Pushes(kImageMoved);

  // The phone puts it a quarter across: it moves, and nothing goes back.
  ASSERT_TRUE(m_phone.Send(phone::Packet(2, 13, {1u, std::string("cat.png"), F(0.25f), F(0.5f)})));
  ASSERT_TRUE(PumpMessagesUntil([&] { return dialog->Placement().Center().x == 480; }));

  // Esc closes it and tells the phone, after everything before it.
  ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == window; }));
  XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, XK_Escape), True, 0);
  XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, XK_Escape), False, 0);
  XFlush(m_x);
  ASSERT_TRUE(PumpMessagesUntil([&] { return manager->RegisteredIds().empty(); }));
  ASSERT_TRUE(WaitForPushes(kImageClosed, 1));
  EXPECT_EQ(Pushes(kImageMoved), movesTold) << "the phone's own move is not told back";
}

TEST_F(ImageControlPhoneTest, APhoneDrawsOnThePictureAndClosesItWithoutBeingToldSo) {
  WritePicture(std::filesystem::path(GetRecvFilePath(L"cat.png")), 400, 300, kGreen);
  const auto open = [&] {
    EXPECT_TRUE(m_phone.Send(phone::Packet(2, 5, {1u, std::string("cat.png")})));
    EXPECT_TRUE(PumpMessagesUntil([&] { return manager->Find(L"cat.png") != nullptr; }));
    return manager->Find(L"cat.png");
  };
  CImageControlDialogUI* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // One stroke across the middle, in 12-byte records kept apart by stroke id.
  ASSERT_TRUE(m_phone.Send(phone::Packet(2, 14, {5u, std::string("cat.png"), F(-1), F(-1), 3u, F(0.2f), F(0.5f), 3u,
                                                 F(0.8f), F(0.5f), 3u, F(-2), F(-2), 3u})));
  ASSERT_TRUE(PumpMessagesUntil([&] { return dialog->Canvas()->ShapeCount() == 1; }));
  ASSERT_TRUE(PumpMessagesUntil([&] { return IsWindowVisible(dialog->GetHWND()); }));
  dialog->GetPaintManager().Paint();
  const orva::win::SFrame frame = orva::win::CaptureWindow(dialog->GetHWND());
  const POINT middle = dialog->Placement().Center();
  EXPECT_EQ(PixelAt(frame, middle.x, middle.y) & 0xFFFFFF, CImageControlDialogUI::kPhoneStrokeColor & 0xFFFFFF);
  EXPECT_EQ(PixelAt(frame, middle.x, middle.y + 100) | 0xFF000000u, kGreen);

  ASSERT_TRUE(m_phone.Send(phone::Packet(2, 13, {5u, std::string("cat.png")})));
  ASSERT_TRUE(PumpMessagesUntil([&] { return manager->RegisteredIds().empty(); }));
  dialog = open();
  ASSERT_NE(dialog, nullptr);
  ClickControl(dialog->GetHWND(), L"close");
  ASSERT_TRUE(WaitForPushes(kImageClosed, 1));
  ASSERT_TRUE(PumpMessagesUntil([&] { return manager->RegisteredIds().empty(); }));
  EXPECT_EQ(Pushes(kImageClosed), 1u) << "the teacher's close only, not the phone's";
}

}  // namespace
}  // namespace orva::test
