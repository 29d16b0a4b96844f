// The brush panel over an off-screen monitor: the teacher's mouse and finger
// strokes go through the overlay ink window onto the panel's view and, as
// brush stroke batches, to the scripts; the scripts' batches are drawn.
#include "classroom/panels/panel_window_ui.h"

#include <gtest/gtest.h>

#include "classroom/ink/panel_case_wnd.h"
#include "platform/win/clock.h"
#include "platform/win/display.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/remote/packet/packet_test_support.h"
#include "tests/support/recording_frame_services.h"
#include "tests/support/window_pump.h"

namespace {

// Drives the brush panel with mouse messages and injected touches and checks the overlay's pixels,
// the shapes on the view and the batches sent to the scripts. A press on the panel opens the
// overlay; moves and releases must then go to the overlay window, and a finished stroke becomes
// one shape on the view. The overlay is a single shared object, so the fixture lends it a
// hand-driven clock and gives the real one back. It closes only once messages are pumped.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

TOUCHINPUT Finger(DWORD id, DWORD flags, int x, int y) {
  TOUCHINPUT record;
  record.dwID = id;
  record.dwFlags = flags;
  // Touch records hold hundredths of a pixel: pixel 100 is sent as 10000.
  record.x = x * 100;
  record.y = y * 100;
  return record;
}

class BrushPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The empty wide literal joined in front makes the narrow path macro a wide string at compile
    // time.
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    m_panel = new CPanelWindowUI();
    m_panel->Show(nullptr, true);
    ASSERT_NE(CPanelWindowUI::Current(), nullptr);
    m_window = m_panel->GetHWND();
    // Time stands still unless a test moves m_now. The source captures the fixture, so TearDown
    // must replace it before the fixture dies.
    m_overlay.SetTickSource([this] { return m_now; });
    orva::test::PumpWindowMessages();
  }
  void TearDown() override {
    // A test may have closed the panel already, so the handle is checked first.
    if (IsWindow(m_window)) DestroyWindow(m_window);
    orva::test::PumpWindowMessages();
    m_overlay.SetTickSource(&GetTickCount);
  }
  std::vector<std::string> Batches() const {
    std::vector<std::string> batches;
    for (const std::string& call : m_services.log.calls) {
      const std::string head = "Lua.Call(lua_BrushPanel,";
      // Cuts off the call's head and its closing parenthesis, leaving the bare JSON.
      if (call.starts_with(head)) batches.push_back(call.substr(head.size(), call.size() - head.size() - 1));
    }
    return batches;
  }
  bool OverlayClosed() {
    return orva::test::PumpMessagesUntil([this] { return m_overlay.GetHwnd() == nullptr; });
  }

  orva::test::CRecordingFrameServices m_services;
  CPanelCaseWnd& m_overlay = CPanelCaseWnd::GetInstance();
  CPanelWindowUI* m_panel = nullptr;
  HWND m_window = nullptr;
  DWORD m_now = 1000;
};

}  // namespace

TEST_F(BrushPanelTest, AMouseStrokeShowsOnTheOverlayAndLandsOnTheViewAsOneBatch) {
  CPanelViewUI* view = m_panel->GetPanelView();
  m_panel->SetPenColor(0x4437EA);
  // The overlay exists as soon as this returns; the mouse path needs no pumping, unlike the touch
  // path.
  SendMessage(m_window, WM_LBUTTONDOWN, MK_LBUTTON, At(100, 100));
  HWND overlay = m_overlay.GetHwnd();
  ASSERT_NE(overlay, nullptr);
  RECT covered{}, panel{};
  GetWindowRect(overlay, &covered);
  GetWindowRect(m_window, &panel);
  EXPECT_EQ(covered.left, panel.left);
  EXPECT_EQ(covered.right - covered.left, view->GetWidth());
  EXPECT_EQ(covered.bottom - covered.top, view->GetHeight());

  for (int x : {150, 200, 1920}) SendMessage(overlay, WM_MOUSEMOVE, MK_LBUTTON, At(x, 100));
  // Live ink, in the phone's colour turned once: 0x4437EA in GDI order is red EA, green 37, blue 44.
  const orva::win::SFrame live = orva::win::CaptureWindow(overlay);
  ASSERT_FALSE(live.pixels.empty());
  // Column 175 lies between the moves to 150 and 200, so this proves that a line joins the points,
  // not just that dots mark them.
  EXPECT_EQ(live.pixels[100 * live.size.cx + 175] & 0xFFFFFF, 0xEA3744u);
  EXPECT_EQ(view->ShapeCount(), 0u);

  SendMessage(overlay, WM_LBUTTONUP, 0, At(1920, 100));
  ASSERT_EQ(view->ShapeCount(), 1u);
  const auto& stroke = static_cast<const CLineShape&>(view->ShapeAt(0));
  // The press and three moves. The release falls on the last move's place and adds no point to the
  // shape, though the batch lists that place twice.
  EXPECT_EQ(stroke.GetPoints().size(), 4u);
  EXPECT_EQ(stroke.GetColor(), 0xFFEA3744u);
  EXPECT_TRUE(OverlayClosed());

  // The final ink is the live ink's colour.
  const orva::win::SFrame final = orva::win::CaptureWindow(m_window);
  EXPECT_EQ(final.pixels[100 * final.size.cx + 175] & 0xFFFFFF, 0xEA3744u);

  // The eraser finds the stroke by those pixels, and only there.
  view->m_nMode = kPanelEraser;
  // The first press misses and must leave the stroke; the second hits the column checked above and
  // removes it.
  for (LPARAM at : {At(900, 700), At(175, 100)}) {
    SendMessage(m_window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(m_window, WM_LBUTTONUP, 0, at);
    m_panel->GetPaintManager().Paint();
    EXPECT_EQ(view->ShapeCount(), at == At(900, 700) ? 1u : 0u);
  }

  const std::vector<std::string> batches = Batches();
  ASSERT_EQ(batches.size(), 1u);
  // Points are sent in ten-thousandths of the view between the markers -1 and -2. On a view 1920
  // wide, x 100 gives 520.8, so 521; y 100 gives 926, which fits a height of 1080. Erasing added
  // no batch.
  EXPECT_EQ(batches[0], R"([{"x":-1,"y":-1},{"x":521,"y":926},{"x":781,"y":926},{"x":1042,"y":926},)"
                        R"({"x":10000,"y":926},{"x":10000,"y":926},{"x":-2,"y":-2}])");
}

TEST_F(BrushPanelTest, ALongStrokeSendsABatchEvery600MillisecondsOr20Points) {
  SendMessage(m_window, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
  HWND overlay = m_overlay.GetHwnd();
  ASSERT_NE(overlay, nullptr);
  // Twelve moves of 100 ms cover the time limit twice, at the sixth and the twelfth.
  for (int i = 1; i <= 12; ++i) {
    m_now += 100;
    SendMessage(overlay, WM_MOUSEMOVE, MK_LBUTTON, At(10 + i, 10));
  }
  // The clock stands still here, so only the number of points can cut a batch: 25 moves pass the
  // limit of 20 once, and the release sends the rest.
  for (int i = 1; i <= 25; ++i) SendMessage(overlay, WM_MOUSEMOVE, MK_LBUTTON, At(30 + i, 10));
  SendMessage(overlay, WM_LBUTTONUP, 0, At(60, 10));
  const std::vector<std::string> batches = Batches();
  ASSERT_GE(batches.size(), 4u);
  EXPECT_TRUE(batches.front().starts_with(R"([{"x":-1,"y":-1})"));
  EXPECT_TRUE(batches.back().ends_with(R"({"x":-2,"y":-2}])"));
  // 600 ms pass at the sixth move: the start marker, the button-down point and six moves.
  EXPECT_EQ(std::count(batches[0].begin(), batches[0].end(), '{'), 8);
  // Twenty points and one marker at the most.
  for (const std::string& batch : batches) EXPECT_LE(std::count(batch.begin(), batch.end(), '{'), 21) << batch;
}

TEST_F(BrushPanelTest, TwoFingersDrawTwoStrokesAndTheOverlayWaitsForTheLast) {
  CPanelViewUI* view = m_panel->GetPanelView();
  // Both fingers arrive in one record set; their ids keep the strokes apart from here on.
  ASSERT_TRUE(orva::win::InjectTouch(m_window, {Finger(1, TOUCHEVENTF_DOWN, 100, 100), Finger(2, TOUCHEVENTF_DOWN, 100, 300)}));
  ASSERT_TRUE(orva::test::PumpMessagesUntil([this] { return m_overlay.GetHwnd() != nullptr; }));
  HWND overlay = m_overlay.GetHwnd();
  ASSERT_TRUE(orva::win::InjectTouch(overlay, {Finger(1, TOUCHEVENTF_MOVE, 200, 100), Finger(2, TOUCHEVENTF_MOVE, 200, 300)}));
  ASSERT_TRUE(orva::win::InjectTouch(overlay, {Finger(1, TOUCHEVENTF_UP, 300, 100)}));
  // Finger 1's stroke lands by itself while finger 2 is still down.
  ASSERT_TRUE(orva::test::PumpMessagesUntil([view] { return view->ShapeCount() == 1; }));
  // A repaint while the second finger still draws leaves the overlay open.
  orva::test::PumpWindowMessages();
  EXPECT_EQ(m_overlay.GetHwnd(), overlay);
  ASSERT_TRUE(orva::win::InjectTouch(overlay, {Finger(2, TOUCHEVENTF_UP, 300, 300)}));
  ASSERT_TRUE(orva::test::PumpMessagesUntil([view] { return view->ShapeCount() == 2; }));
  EXPECT_TRUE(OverlayClosed());
  // Press, move and release: a release at a new place does count as a point.
  EXPECT_EQ(static_cast<const CLineShape&>(view->ShapeAt(0)).GetPoints().size(), 3u);
  // Finger strokes are the teacher's own: no batches.
  EXPECT_TRUE(Batches().empty());
}

TEST_F(BrushPanelTest, AScriptBatchIsDrawnInThePenColourAndNeverSentBack) {
  CPanelViewUI* view = m_panel->GetPanelView();
  m_panel->SetPenColor(0x0000FF);
  // Red and blue change places: 0x0000FF becomes 0xFF0000. A pen of 0 does not stay 0 but becomes
  // 0x010000.
  EXPECT_EQ(view->m_dwPenColor, 0xFF0000u);
  m_panel->SetPenColor(0);
  EXPECT_EQ(view->m_dwPenColor, 0x010000u);
  m_panel->SetPenColor(0x0000FF);
  // The scripts use the same ten-thousandths, so 10000 lands on the view's full width and height.
  // The two markers frame the stroke and are not kept as points.
  m_panel->OnLuaEvent("lua_BrushPanel", R"([{"x":-1,"y":-1},{"x":0,"y":0},{"x":10000,"y":10000},{"x":-2,"y":-2}])");
  ASSERT_EQ(view->ShapeCount(), 1u);
  const auto& stroke = static_cast<const CLineShape&>(view->ShapeAt(0));
  ASSERT_EQ(stroke.GetPoints().size(), 2u);
  EXPECT_EQ(stroke.GetPoints()[1].x, view->GetWidth());
  EXPECT_EQ(stroke.GetPoints()[1].y, view->GetHeight());
  EXPECT_EQ(stroke.GetWidth(), 3);
  // Full alpha is added, and the last byte comes out as 01, not 00.
  EXPECT_EQ(stroke.GetColor(), 0xFFFF0001u);
  // JSON that is not an array is refused, whereas an empty batch is accepted and draws nothing.
  EXPECT_FALSE(m_panel->DrawScriptBatch(R"({"x":1})"));
  EXPECT_TRUE(m_panel->DrawScriptBatch(""));
  orva::test::PumpWindowMessages();
  EXPECT_TRUE(Batches().empty());
}

TEST_F(BrushPanelTest, EscapeClosesQuietlyAndTheCloseButtonTellsThePhonesOnce) {
  CRecordingTransport lan{kConnectionKindLan};
  // The recording transport stands for the phone's connection; whatever is sent to user 41 can be
  // read from it.
  ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(41, 701, kConnectionKindLan, L"Ann"));
  SendMessage(m_window, WM_KEYDOWN, 27, 0);
  orva::test::PumpWindowMessages();
  EXPECT_EQ(CPanelWindowUI::Current(), nullptr);
  EXPECT_TRUE(lan.SentTo(41).empty());

  m_panel = new CPanelWindowUI();
  m_panel->Show(nullptr, true);
  m_window = m_panel->GetHWND();
  orva::test::PumpWindowMessages();
  // Painting lays the panel out, so that the button has a position to click.
  m_panel->GetPaintManager().Paint();
  DuiLib::CControlUI* close = m_panel->GetPaintManager().FindControl(L"btnClose");
  ASSERT_NE(close, nullptr);
  // The teacher's click: the panel goes on the button's own release, which the button still finishes.
  const RECT at = close->GetPos();
  const LPARAM middle = At((at.left + at.right) / 2, (at.top + at.bottom) / 2);
  // The click travels as real mouse messages through hit testing, so the release that closes the
  // window is the one the button is still handling.
  SendMessage(m_window, WM_MOUSEMOVE, 0, middle);
  SendMessage(m_window, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  SendMessage(m_window, WM_LBUTTONUP, 0, middle);
  EXPECT_FALSE(IsWindow(m_window));
  orva::test::PumpWindowMessages();
  EXPECT_EQ(CPanelWindowUI::Current(), nullptr);
  ASSERT_EQ(lan.SentTo(41).size(), 1u);
  EXPECT_EQ(Hex(lan.SentTo(41)[0]), "10 00 00 00 03 00 00 00 15 00 00 00 08 00 00 00");
  // The registry outlives the test, and the entry is removed by its second number, 701, not by the
  // user's 41.
  CMobileUserRegistry::GetInstance()->Unregister(701);
}
