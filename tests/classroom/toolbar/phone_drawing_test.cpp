// The test phone, logged on over loopback to the real phone link during a
// show, draws on the blackboard the tool bar opens for it: its pen colour 0
// and width 0 draw in near-black at width 5, its counted points become one
// stroke, and the stroke shows in the board's captured pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/services/blackboard_tool.h"
#include "app/services/frame_services.h"
#include "classroom/blackboard/black_boarder_ui.h"
#include "classroom/blackboard/blackboard_tool.h"
#include "classroom/ink/line_shape.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "classroom/toolbar/screen_tool_services.h"
#include "platform/net/stream_listener.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "ppt/controller/ppt_shared_state.h"
#include "remote/processor/connection_code.h"
#include "remote/service/phone_link_service.h"
#include "core/qr/connection_qr_code.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

constexpr uint32_t kBoard = 6;  // the phone's blackboard tool
constexpr uint32_t kOpenBoard = 1, kPenColour = 6, kPenWidth = 7, kPoints = 8;

uint32_t F(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return bits;
}

std::unique_ptr<CStreamListener> Loopback() { return CStreamListener::ListenTcp(0, true); }

class PhoneDrawingTest : public orva::test::ProgramFolderTest {
 protected:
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
    g_hSlideShowWnd = m_show;
    InstallBlackBoardTool();
    InstallScreenTools();
    ScreenInstrumentUISlot::Get().ShowInstrument(3);
    ASSERT_NE(CScreenInstrumentUI::Current(), nullptr);
    m_link = std::make_unique<CPhoneLinkService>(SPhoneLinkParts{Loopback, Loopback});
    m_link->Start();
    SConnectionInfo info;
    info.connectionCode = CConnectionCode::GetInstance()->Current();
    m_phone = std::make_unique<phone::CPhoneUser>(phone::CPhoneUser::SIdentity{7, "Ann"});
    ASSERT_TRUE(m_phone->Connect(m_link->Lan().Port()));
    ASSERT_TRUE(m_phone->Logon(phone::CodeFromAddress(BuildConnectionAddress(info))));
    ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return m_phone->CountPackets(1, 1) > 0; }));
  }
  void TearDown() override {
    m_phone.reset();
    if (m_link) m_link->Stop();
    ScreenInstrumentUISlot::Get().CloseInstrument();
    UninstallBlackBoardTool();
    UninstallScreenTools();
    g_hSlideShowWnd = nullptr;
    if (m_show) DestroyWindow(m_show);
    orva::test::PumpWindowMessages();
    ProgramFolderTest::TearDown();
  }
  void Board(std::initializer_list<phone::Field> fields) { ASSERT_TRUE(m_phone->Send(phone::Packet(2, kBoard, fields))); }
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
  orva::test::PumpWindowMessages();
  const orva::win::SFrame before = orva::win::CaptureWindow(board);
  ASSERT_FALSE(before.pixels.empty());

  Board({kPenColour, 0u});
  Board({kPenWidth, 0u});
  Board({kPoints, F(-1), F(-1), F(0.2f), F(0.5f), F(0.5f), F(0.5f), F(0.8f), F(0.5f), F(-2), F(-2)});
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return Page() && Page()->ShapeCount() == 1; }))
      << "the phone's points drew no stroke";
  CLineShape* stroke = Page()->FindStroke(Page()->LastShape());
  ASSERT_NE(stroke, nullptr);
  EXPECT_EQ(stroke->GetWidth(), 5) << "a width of 0 is the pen's 5";
  const uint32_t colour = stroke->GetColor() & 0xFFFFFF;
  EXPECT_TRUE(colour != 0 && (colour & 0xFEFEFE) == 0) << "a colour of 0 is the nearest colour that is not clear: "
                                                       << std::hex << colour;
  EXPECT_EQ(stroke->GetPoints().size(), 3u);

  // A stroke of width 5 across three fifths of the page: hundreds of pixels turn the pen's near-black.
  int changed = 0;
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
    InvalidateRect(board, nullptr, FALSE);
    UpdateWindow(board);
    const orva::win::SFrame after = orva::win::CaptureWindow(board);
    if (after.pixels.size() != before.pixels.size()) return false;
    changed = 0;
    for (size_t at = 0; at < after.pixels.size(); ++at) {
      if (after.pixels[at] != before.pixels[at] && (after.pixels[at] & 0xF0F0F0) == 0) ++changed;
    }
    return changed > 500;
  })) << "the stroke does not show in the board's pixels: " << changed << " dark pixels";
}

}  // namespace
