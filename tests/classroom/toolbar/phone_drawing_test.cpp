// The test phone, logged on over loopback to the real phone link during a
// show, draws through the tool bar: on the blackboard the bar opens for it,
// where its pen colour 0 and width 0 draw in near-black at width 5, and on
// the external panel its pen opens over the show, in the phone's colour. Its
// counted points become one stroke each, and the stroke shows in the
// surface's captured pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/services/blackboard_tool.h"
#include "app/services/frame_services.h"
#include "classroom/blackboard/black_boarder_ui.h"
#include "classroom/blackboard/blackboard_tool.h"
#include "classroom/ink/line_shape.h"
#include "classroom/panels/extern_panel_manager.h"
#include "classroom/panels/panel_window_ui.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "classroom/toolbar/screen_tool_services.h"
#include "platform/net/stream_listener.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "ppt/controller/ppt_shared_state.h"
#include "remote/processor/connection_code.h"
#include "remote/processor/phone_neighbours.h"
#include "ppt/controller/ppt_controller.h"
#include "remote/service/phone_link_service.h"
#include "core/qr/connection_qr_code.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

constexpr uint32_t kBoard = 6;  // the phone's blackboard tool
// A command number has a meaning only within its tool: 7 is the width for the blackboard but the
// start for the pen over the show, and 8 is points for one and the end for the other. These
// therefore go out through Board() and the ones below through Pen().
constexpr uint32_t kOpenBoard = 1, kPenColour = 6, kPenWidth = 7, kPoints = 8;
constexpr uint32_t kPen = 3;  // the phone's pen over the show, drawing on the external panel
constexpr uint32_t kPenStart = 7, kPanelColour = 1, kPanelWidth = 3, kPanelPoints = 4, kPenEnd = 8;

// The packet's fields are 32-bit integers, so a fraction travels as its bit pattern: 0.5 becomes
// 0x3F000000. A plain conversion would turn 0.5 into 0 and lose the point.
uint32_t F(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return bits;
}

// The shown slide's size, which the phones' fractions of it are taken of.
struct SSixteenByNineShow : CPPTController {
  // This has the same 16:9 shape as the 1920 by 1080 window that stands for the show.
  bool GetSlideSize(int& width, int& height) override {
    width = 960;
    height = 540;
    return true;
  }
};

struct SShowHost : IPhonePresentationHost {
  // The pointer leads into the host object itself, so it is good only while the host lives; the
  // shared_ptr given to Install keeps it alive during a test.
  CPPTController* Controller() override { return &show; }
  SSixteenByNineShow show;
};

// Port 0 lets the system pick a free port, so runs side by side do not collide; SetUp asks the
// link which port it got. The link is given this function twice, once for each of its two
// listeners.
std::unique_ptr<CStreamListener> Loopback() { return CStreamListener::ListenTcp(0, true); }

class PhoneDrawingTest : public orva::test::ProgramFolderTest {
 protected:
  // The show, the tools and the bar are all ready before the link starts, so that a phone's first
  // command finds something to act on. The phone comes last, because it needs the link's port and
  // the current connection code.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(orva::test::UseShippedResources());
    // The phones' tools work only while a show runs: a window stands for the host's show.
    WNDCLASSEX showClass;
    showClass.lpfnWndProc = DefWindowProc;
    showClass.lpszClassName = L"screenClass";
    RegisterClassEx(&showClass);
    m_show = CreateWindowEx(0, L"screenClass", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, nullptr,
                            nullptr, nullptr);
    // The window is made known through this global, which outlives the fixture, so TearDown has to
    // clear it again.
    g_hSlideShowWnd = m_show;
    PhonePresentationHost::Install(std::make_shared<SShowHost>());
    InstallBlackBoardTool();
    InstallScreenTools();
    CExternPanelManager::Install();
    ScreenInstrumentUISlot::Get().ShowInstrument(3);
    ASSERT_NE(CScreenInstrumentUI::Current(), nullptr);
    m_link = std::make_unique<CPhoneLinkService>(SPhoneLinkParts{Loopback, Loopback});
    m_link->Start();
    SConnectionInfo info;
    // The code takes the way a real phone gets it: it is put into the connection address and read
    // back out of that address, so the logon also depends on both steps agreeing.
    info.connectionCode = CConnectionCode::GetInstance()->Current();
    m_phone = std::make_unique<phone::CPhoneUser>(phone::CPhoneUser::SIdentity{7, "Ann"});
    ASSERT_TRUE(m_phone->Connect(m_link->Lan().Port()));
    ASSERT_TRUE(m_phone->Logon(phone::CodeFromAddress(BuildConnectionAddress(info))));
    // The link's answer is awaited here, so that no test sends a drawing command before the phone
    // has heard back from it.
    ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return m_phone->CountPackets(1, 1) > 0; }));
  }
  // The phone goes first and the link next, so no further command comes in while the bar, the
  // board and the panel are closing. The checks for null cover a SetUp that stopped early. The
  // show's global is cleared before its window is destroyed, so it never holds a dead handle.
  void TearDown() override {
    m_phone.reset();
    if (m_link) m_link->Stop();
    ScreenInstrumentUISlot::Get().CloseInstrument();
    UninstallBlackBoardTool();
    CExternPanelManager::GetInstance().ClosePanel();
    ExternPanelsSlot::Install(nullptr);
    UninstallScreenTools();
    PhonePresentationHost::Install(nullptr);
    g_hSlideShowWnd = nullptr;
    if (m_show) DestroyWindow(m_show);
    orva::test::PumpWindowMessages();
    ProgramFolderTest::TearDown();
  }
  // Success means only that the packet was sent. Its effect shows once messages have been pumped,
  // so a test has to wait for the result and not read it straight away.
  void Board(std::initializer_list<phone::Field> fields) { ASSERT_TRUE(m_phone->Send(phone::Packet(2, kBoard, fields))); }
  void Pen(std::initializer_list<phone::Field> fields) { ASSERT_TRUE(m_phone->Send(phone::Packet(2, kPen, fields))); }
  // Pixels of the window in the colour (0x00RRGGBB) that were not so before: a stroke of width 5
  // across three fifths of the surface makes hundreds.
  static int NewPixelsOf(uint32_t colour, HWND window, const orva::win::SFrame& before) {
    // The repaint is forced before the capture, so that the picture holds what has been drawn up
    // to now.
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    const orva::win::SFrame after = orva::win::CaptureWindow(window);
    // Pictures of different sizes cannot be compared pixel by pixel. The 0 counts as "not yet",
    // and the waiting callers try again.
    if (after.pixels.size() != before.pixels.size()) return 0;
    int changed = 0;
    for (size_t at = 0; at < after.pixels.size(); ++at) {
      const uint32_t shown = after.pixels[at] & 0xFFFFFF;
      // Only the upper four bits of each channel have to agree, which leaves room for small
      // differences in shade: for colour 0, a pixel of 0x0F0F0F counts and one of 0x100000 does
      // not. The pixel must also have changed, so a dark part of the picture that was there before
      // adds nothing.
      if (after.pixels[at] != before.pixels[at] && ((shown ^ colour) & 0xF0F0F0) == 0) ++changed;
    }
    return changed;
  }
  // It is null until the board exists, so the waits test it before they ask for shapes.
  CPanelViewUI* Page() {
    CBlackBoarderUI* board = CBlackBoarderUI::Existing();
    return board ? board->ViewAt(board->CurrentIndex()) : nullptr;
  }

  HWND m_show = nullptr;
  std::unique_ptr<CPhoneLinkService> m_link;
  std::unique_ptr<phone::CPhoneUser> m_phone;
};

TEST_F(PhoneDrawingTest, ThePhonesPointsDrawOneStrokeOnTheBoardInItsPenThatShowsInTheBoardsPixels) {
  Board({kOpenBoard});
  ASSERT_TRUE(orva::test::PumpMessagesUntil([] { return BlackBoardToolSlot::Get().IsOpened(); }));
  const HWND board = CBlackBoarderUI::Existing()->GetHWND();
  // What opening the board left in the queue is handled before the first picture, or its late
  // painting could be counted as the stroke.
  orva::test::PumpWindowMessages();
  const orva::win::SFrame before = orva::win::CaptureWindow(board);
  ASSERT_FALSE(before.pixels.empty());

  Board({kPenColour, 0u});
  Board({kPenWidth, 0u});
  // Five pairs go out: a start mark, three points at half height from 0.2 to 0.8 of the width, and
  // an end mark. The marks are not points, so the stroke ends up with 3.
  Board({kPoints, F(-1), F(-1), F(0.2f), F(0.5f), F(0.5f), F(0.5f), F(0.8f), F(0.5f), F(-2), F(-2)});
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return Page() && Page()->ShapeCount() == 1; }))
      << "the phone's points drew no stroke";
  CLineShape* stroke = Page()->FindStroke(Page()->LastShape());
  ASSERT_NE(stroke, nullptr);
  EXPECT_EQ(stroke->GetWidth(), 5) << "a width of 0 is the pen's 5";
  const uint32_t colour = stroke->GetColor() & 0xFFFFFF;
  // The mask lets each channel be 0 or 1 and nothing more, and the first half rules out all of
  // them being 0; 0x010000 passes, 0x020000 does not.
  EXPECT_TRUE(colour != 0 && (colour & 0xFEFEFE) == 0) << "a colour of 0 is the nearest colour that is not clear: "
                                                       << std::hex << colour;
  EXPECT_EQ(stroke->GetPoints().size(), 3u);

  int changed = 0;
  // The count is stored as it is tested, so a failure can report the last one. At width 5, 500
  // pixels are about 100 pixels of the stroke's length, so a few stray dots do not pass.
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return (changed = NewPixelsOf(0, board, before)) > 500; }))
      << "the stroke does not show in the board's pixels: " << changed << " near-black pixels";
}

TEST_F(PhoneDrawingTest, ThePhonesPenDrawsOnTheExternalPanelOverTheShow) {
  Pen({kPenStart});
  ASSERT_TRUE(orva::test::PumpMessagesUntil([] { return ExternPanelsSlot::Get().IsPanelShown(); }))
      << "the phone's pen opened no panel";
  // The panel belongs to the manager and is closed in TearDown, so this pointer is used only
  // within the test.
  CPanelWindowUI* panel = CExternPanelManager::GetInstance().Panel();
  ASSERT_NE(panel, nullptr);
  orva::test::PumpWindowMessages();
  const orva::win::SFrame before = orva::win::CaptureWindow(panel->GetHWND());
  ASSERT_FALSE(before.pixels.empty());

  // Blue shows a wrong channel order at once: with red and blue exchanged it would arrive as
  // 0xFF0000.
  Pen({kPanelColour, 0x0000FFu});  // blue, as the phone writes its colours (0xRRGGBB)
  Pen({kPanelWidth, 0u});
  Pen({kPanelPoints, F(-1), F(-1), F(0.2f), F(0.5f), F(0.5f), F(0.5f), F(0.8f), F(0.5f), F(-2), F(-2)});
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return panel->GetPanelView()->ShapeCount() == 1; }))
      << "the phone's points drew no stroke on the panel";
  CLineShape* stroke = panel->GetPanelView()->FindStroke(panel->GetPanelView()->LastShape());
  ASSERT_NE(stroke, nullptr);
  const uint32_t ink = stroke->GetColor() & 0xFFFFFF;
  EXPECT_EQ(stroke->GetColor() >> 24, 0xFFu) << "the ink is opaque";
  EXPECT_EQ(ink, 0x0000FFu) << "the phone's blue";
  EXPECT_EQ(stroke->GetWidth(), 5);
  EXPECT_EQ(stroke->GetPoints().size(), 3u);
  int changed = 0;
  // Here the search is for the stroke's own ink, so a pixel needs a strong blue and almost no red
  // or green.
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return (changed = NewPixelsOf(ink, panel->GetHWND(), before)) > 500;
  })) << "the stroke does not show in the panel's pixels: " << changed << " blue pixels";
  Pen({kPenEnd});
}

}  // namespace
