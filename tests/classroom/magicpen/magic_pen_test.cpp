// The magic pen on an X server with the teacher's monitor and a projector side
// by side: what it cuts from the show's monitor, the zoom view it opens, the
// top-most list it enters and leaves, and what the phones are told.
#include "classroom/magicpen/magic_pen_main.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "classroom/magicpen/magic_pen_altha.h"
#include "classroom/magicpen/magic_pen_view.h"
#include "classroom/panels/extern_panel_manager.h"
#include "classroom/panels/panel_window_ui.h"
#include "core/system/tick_source.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/resource_misses.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/color.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/window_dc.h"
#include "platform/win/display.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer_input.h"
#include "platform/win/temp_path.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "remote/users/mobile_contrl_oper.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/remote/packet/packet_test_support.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_top_window_list.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/window_pump.h"

namespace {

// Keys by value: the key table and the pointer table both name VK_LBUTTON.
constexpr WPARAM kEscapeKey = 0x1B;
constexpr WPARAM kF4Key = 0x73;
constexpr COLORREF kShowBlue = RGB(20, 40, 200);
constexpr COLORREF kSlideRed = RGB(220, 30, 30);
constexpr COLORREF kMarkGreen = RGB(30, 200, 60);
constexpr COLORREF kTeacherYellow = RGB(240, 220, 20);

void Fill(HDC dc, RECT rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// A slide show: blue, a red block at (100, 100)-(300, 200) with a green mark
// in its top-left corner.
LRESULT PaintShow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  Fill(dc, RECT{0, 0, 1920, 1080}, kShowBlue);
  Fill(dc, RECT{100, 100, 300, 200}, kSlideRed);
  Fill(dc, RECT{100, 100, 110, 110}, kMarkGreen);
  EndPaint(window, &paint);
  return 0;
}

LRESULT PaintTeacher(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  Fill(dc, RECT{0, 0, 1920, 1080}, kTeacherYellow);
  EndPaint(window, &paint);
  return 0;
}

COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF pixel = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return pixel;
}

DWORD Argb(COLORREF color) { return 0xFF000000 | GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color); }

std::wstring Wide(const char* text) { return std::wstring(text, text + std::strlen(text)); }

class MagicPenTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The capture file's name is fixed: tests beside each other keep theirs apart.
    std::filesystem::create_directories(Root() / "tmp");
    m_environment.Set("TMPDIR", (Root() / "tmp").c_str());
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    const char* run = std::getenv("ORVA_RUN_DIR");
    ASSERT_NE(run, nullptr);
    DuiLib::CPaintManagerUI::SetResourcePath((Wide(run) + L"/").c_str());
    DuiLib::CLanguage::Load((Wide(run) + L"/language/").c_str(), L"en_US");
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(31, kAnn, kConnectionKindLan, L"Ann"));
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(32, kBo, kConnectionKindLan, L"Bo"));
    for (auto [name, procedure] : {std::pair{L"OrvaShowWindow", &PaintShow}, std::pair{L"OrvaTeacherDesk", &PaintTeacher}}) {
      WNDCLASSEX windowClass;
      windowClass.lpfnWndProc = procedure;
      windowClass.lpszClassName = name;
      RegisterClassEx(&windowClass);
    }
  }
  void TearDown() override {
    CMagicPen_Main::ReleaseInstance();
    g_hSlideShowWnd = nullptr;
    for (HWND window : {m_show, m_teacher}) {
      if (window != nullptr) DestroyWindow(window);
    }
    CMobileContrlOper::GetInstance()->ReleaseControl(kControlCapturePen);
    CMobileUserRegistry::GetInstance()->Unregister(kAnn);
    CMobileUserRegistry::GetInstance()->Unregister(kBo);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    ProgramFolderTest::TearDown();
  }

  // The show on the monitor at `left`, and the teacher's own desk on the other.
  void StartShow(int left) {
    m_show = CreateWindowEx(0, L"OrvaShowWindow", L"Show", WS_POPUP | WS_VISIBLE, left, 0, 1920, 1080, nullptr, nullptr,
                            nullptr, nullptr);
    const int other = left == 0 ? 1920 : 0;
    m_teacher = CreateWindowEx(0, L"OrvaTeacherDesk", L"Desk", WS_POPUP | WS_VISIBLE, other, 0, 1920, 1080, nullptr,
                               nullptr, nullptr, nullptr);
    g_hSlideShowWnd = m_show;
    ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
      return ScreenPixel(left + 105, 105) == kMarkGreen && ScreenPixel(other + 105, 105) == kTeacherYellow;
    }));
  }

  static std::wstring CaptureFile() { return CMagicPen_Main::CaptureFilePath(); }
  static RECT RectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }
  // The packets each phone got, as "minor/sub" words.
  std::vector<std::string> SentTo(PhoneSocket socket) {
    std::vector<std::string> packets;
    for (const auto& bytes : lan.SentTo(socket)) {
      if (bytes.size() < 16) continue;
      auto word = [&](size_t at) { return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8; };
      packets.push_back(std::to_string(word(4)) + "/" + std::to_string(word(8)) + "/" + std::to_string(word(12)));
    }
    return packets;
  }

  static constexpr uint32_t kAnn = 601;
  static constexpr uint32_t kBo = 602;
  orva::test::CScopedEnvironment m_environment;
  DWORD m_tick = 50000;
  orva::CScopedTickSource m_ticks{[this] { return m_tick; }};
  CRecordingTransport lan{kConnectionKindLan};
  orva::test::CRecordingTopWindowList topWindows;
  CMagicPen_Main* pen = CMagicPen_Main::GetInstance();
  HWND m_show = nullptr;
  HWND m_teacher = nullptr;
};

TEST_F(MagicPenTest, PhoneSelectionOnTheProjectorIsCutFromTheShowsMonitor) {
  StartShow(1920);
  CMobileContrlOper::GetInstance()->SetControlClient(kControlCapturePen, kAnn);
  pen->SetControlState(kMagicPenByPhone);
  pen->ShowMagicPen();
  EXPECT_EQ(RectOf(pen->GetHWND()).left, 1920);
  pen->HandlePhoneOp(0, 100, 100);
  pen->HandlePhoneOp(1, 200, 150);
  pen->HandlePhoneOp(2, 300, 200);

  // The cut is the red block of the show at (2020, 100), not the teacher's yellow.
  Gdiplus::Bitmap cut(CaptureFile().c_str());
  ASSERT_EQ(cut.GetWidth(), 200u);
  ASSERT_EQ(cut.GetHeight(), 100u);
  Gdiplus::Color color;
  const std::pair<POINT, COLORREF> expected[] = {
      {{0, 0}, kMarkGreen}, {{9, 9}, kMarkGreen}, {{10, 10}, kSlideRed}, {{199, 99}, kSlideRed}};
  for (const auto& [at, want] : expected) {
    cut.GetPixel(at.x, at.y, &color);
    EXPECT_EQ(color.GetValue(), Argb(want)) << at.x << "," << at.y;
  }
  // In the user's own temporary folder, written under another name and renamed.
  const auto folder = std::filesystem::path(CaptureFile()).parent_path();
  EXPECT_EQ((std::filesystem::status(folder).permissions() & std::filesystem::perms::all), std::filesystem::perms::owner_all);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
  }

  // The backdrop covers the projector; the view is centred on it and top-most.
  ASSERT_NE(pen->BackdropWindow(), nullptr);
  EXPECT_EQ(RectOf(pen->BackdropWindow()).left, 1920);
  CMagicPen_View* view = CMagicPen_Altha::Instance()->ZoomView();
  ASSERT_NE(view, nullptr);
  const RECT zoom = RectOf(view->GetHWND());
  EXPECT_EQ(zoom.right - zoom.left, 660);
  EXPECT_EQ(zoom.bottom - zoom.top, 300);
  EXPECT_EQ(zoom.left, 1920 + 960 - 330);
  EXPECT_EQ(zoom.top, 540 - 150);
  EXPECT_EQ(topWindows.topmost, std::vector<HWND>{view->GetHWND()});
  EXPECT_FALSE(IsWindowVisible(pen->GetHWND()));

  // Closed at the phone's request: the phone steering it hears nothing back.
  pen->CloseMagicPen();
  EXPECT_TRUE(SentTo(31).empty());
  EXPECT_EQ(SentTo(32), std::vector<std::string>{"3/12/3"});
  EXPECT_EQ(CMobileContrlOper::GetInstance()->GetControlClient(kControlCapturePen), 0u);
  EXPECT_TRUE(topWindows.topmost.empty());
  EXPECT_EQ(CMagicPen_Altha::Instance(), nullptr);
  EXPECT_FALSE(pen->IsOpen());
}

TEST_F(MagicPenTest, MouseDragOpensTheZoomViewAndEscEndsThePen) {
  StartShow(0);
  DuiLib::CResourceMisses::Clear();
  pen->ShowMagicPen();
  const HWND selection = pen->GetHWND();
  UpdateWindow(selection);
  orva::test::PumpWindowMessages();
  EXPECT_EQ(SentTo(31), std::vector<std::string>{"3/12/1"});
  PostMessage(selection, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 120));
  PostMessage(selection, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 140));
  PostMessage(selection, WM_LBUTTONUP, 0, MAKELPARAM(250, 170));
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return pen->BackdropWindow() != nullptr; }));
  EXPECT_EQ(pen->ControlState(), kMagicPenIdle);
  CMagicPen_View* view = CMagicPen_Altha::Instance()->ZoomView();
  ASSERT_NE(view, nullptr);
  const HWND viewWindow = view->GetHWND();
  const RECT zoom = RectOf(viewWindow);
  EXPECT_EQ(zoom.right - zoom.left, 360);
  EXPECT_EQ(zoom.bottom - zoom.top, 150);
  EXPECT_EQ(SentTo(32), (std::vector<std::string>{"3/12/1", "3/12/4"}));
  // The windows found every image and text their skins name.
  UpdateWindow(viewWindow);
  UpdateWindow(pen->BackdropWindow());
  orva::test::PumpWindowMessages();
  EXPECT_TRUE(DuiLib::CResourceMisses::List().empty());
  Gdiplus::Bitmap cut(CaptureFile().c_str());
  Gdiplus::Color color;
  cut.GetPixel(0, 0, &color);
  EXPECT_EQ(color.GetValue(), Argb(kSlideRed));

  // Alt+F4 in the view does nothing; Esc ends the pen and tells every phone.
  SendMessage(viewWindow, WM_SYSKEYDOWN, kF4Key, 0);
  orva::test::PumpWindowMessages();
  EXPECT_TRUE(pen->IsOpen());
  SendMessage(viewWindow, WM_KEYUP, kEscapeKey, 0);
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return !pen->IsOpen(); }));
  ASSERT_EQ(topWindows.calls.size(), 2u);
  EXPECT_EQ(topWindows.calls[0], std::make_pair(std::string("AddTopmost"), viewWindow));
  EXPECT_EQ(topWindows.calls[1], std::make_pair(std::string("Remove"), viewWindow));
  EXPECT_EQ(SentTo(31), (std::vector<std::string>{"3/12/1", "3/12/4", "3/12/3"}));
  EXPECT_FALSE(IsWindow(viewWindow));
  EXPECT_FALSE(IsWindow(selection));

  // The next opening makes the selection window afresh.
  pen->ShowMagicPen();
  EXPECT_TRUE(IsWindowVisible(pen->GetHWND()));
  ASSERT_NE(pen->GetPaintManager().FindControl(L"ShowToolTip"), nullptr);
  EXPECT_TRUE(pen->GetPaintManager().FindControl(L"ShowToolTip")->IsVisible());
  pen->CloseMagicPen();
}

// Closed over a drawing panel that keeps the teacher's ink, the pen gives the foreground to the panel, which passes the
// show's keys on: the show, brought to the front, would cover the panel and its ink. Without a panel the show has it.
TEST_F(MagicPenTest, TheClosedPenGivesTheForegroundToTheDrawingPanelOverTheShowOrElseToTheShow) {
  StartShow(0);
  CExternPanelManager& panels = CExternPanelManager::GetInstance();
  panels.ShowPanel(0x3643F9, true, true);
  ASSERT_NE(panels.Panel(), nullptr);
  const HWND panel = panels.Panel()->GetHWND();
  pen->ShowMagicPen();
  ASSERT_TRUE(pen->IsOpen());
  pen->CloseMagicPen();
  EXPECT_EQ(GetForegroundWindow(), panel) << "the show took the foreground over the drawing panel";
  panels.ClosePanel();
  orva::test::PumpWindowMessages();

  pen->ShowMagicPen();
  pen->CloseMagicPen();
  EXPECT_EQ(GetForegroundWindow(), m_show);
}

TEST_F(MagicPenTest, PressAndReleaseAtOnePointCutsTheDefaultSquare) {
  StartShow(0);
  pen->SetControlState(kMagicPenByPhone);
  pen->ShowMagicPen();
  pen->HandlePhoneOp(0, 95, 95);
  pen->HandlePhoneOp(2, 95, 95);
  Gdiplus::Bitmap cut(CaptureFile().c_str());
  ASSERT_EQ(cut.GetWidth(), 20u);
  ASSERT_EQ(cut.GetHeight(), 20u);
  Gdiplus::Color color;
  cut.GetPixel(0, 0, &color);
  EXPECT_EQ(color.GetValue(), Argb(kShowBlue));
  cut.GetPixel(10, 10, &color);
  EXPECT_EQ(color.GetValue(), Argb(kMarkGreen));
  EXPECT_TRUE(SentTo(31).empty());  // a phone's own steps are not told back
}

TEST_F(MagicPenTest, LargeSelectionFillsTheScreenAndLeavesRoomForTheButton) {
  StartShow(0);
  pen->SetControlState(kMagicPenByPhone);
  pen->ShowMagicPen();
  pen->HandlePhoneOp(0, 100, 100);
  pen->HandlePhoneOp(2, 800, 500);
  CMagicPen_View* view = CMagicPen_Altha::Instance()->ZoomView();
  ASSERT_NE(view, nullptr);
  const RECT zoom = RectOf(view->GetHWND());
  EXPECT_EQ(zoom.left, 0);
  EXPECT_EQ(zoom.top, 0);
  EXPECT_EQ(zoom.right, 1920);
  EXPECT_EQ(zoom.bottom, 1080);
  DuiLib::CControlUI* picture = view->GetPaintManager().FindControl(L"CopyBmpLabel");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetFixedWidth(), 2100);
  EXPECT_EQ(picture->GetFixedHeight(), 1040);
}

TEST_F(MagicPenTest, ToolTipIsGoneByTwoAndAHalfSeconds) {
  StartShow(0);
  pen->ShowMagicPen();
  DuiLib::CControlUI* toolTip = pen->GetPaintManager().FindControl(L"ShowToolTip");
  ASSERT_NE(toolTip, nullptr);
  EXPECT_TRUE(toolTip->IsVisible());
  const DWORD shown = m_tick;
  for (DWORD elapsed = 500; elapsed <= 2500; elapsed += 500) {
    m_tick = shown + elapsed;
    DuiLib::TEventUI timer;
    timer.Type = DuiLib::UIEVENT_TIMER;
    timer.pSender = toolTip;
    timer.wParam = 90501;
    toolTip->Event(timer);
    EXPECT_EQ(toolTip->IsVisible(), elapsed <= 2000) << elapsed;
  }
}

}  // namespace
