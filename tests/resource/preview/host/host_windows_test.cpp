// The browser host windows on the window layer: made hidden by the frame's
// slots, placed over the frame, and driven by keys, the mouse, the wheel and
// their page's copy-data requests as their content tag says.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/win/copy_data.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/preview/host/full_preview_window.h"
#include "resource/preview/host/main_float_shadow_window_ui.h"
#include "resource/preview/host/normal_edit_state_window.h"
#include "resource/preview/host/question_top_state_window.h"
#include "resource/preview/host/subject_tool_top_state_window.h"
#include "tests/resource/preview/host/host_window_fixture.h"

namespace orva::test {
namespace {

std::array<LONG, 4> Box(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassName(window, name, 64);
  return name;
}

struct SMadeWindow {
  CBaseWindowWithCef* window;
  const wchar_t* windowClass;
  const wchar_t* hostClass;
  bool popupHost;
};

TEST_F(HostWindowTest, TheFrameMakesTheFiveHiddenEachWithItsBrowserHost) {
  const SMadeWindow made[] = {
      {CFullPreviewWindow::GetInstance(), L"FullPreviewWindow", L"FullPreviewWebWindow", false},
      {CNormalEditStateWindow::GetInstance(), L"NormalEditStateWindow", L"NormalEditStateWebWindow", false},
      {CSuperEditStateWindow::GetInstance(), L"SuperEditStateWindow", L"SuperEditStateWebWindow", false},
      {CQuestionTopStateWindow::GetInstance(), L"SuperEditStateWindow", L"SuperEditStateWebWindow", true},
      {CSubjectToolTopStateWindow::GetInstance(), L"SuperEditStateWindow", L"SuperEditStateWebWindow", false},
  };
  for (const SMadeWindow& window : made) {
    const HWND handle = window.window->GetHWND();
    ASSERT_TRUE(IsWindow(handle));
    EXPECT_FALSE(IsWindowVisible(handle));
    EXPECT_EQ(ClassOf(handle), window.windowClass);
    const HWND host = window.window->GetHostWindow();
    ASSERT_TRUE(IsWindow(host));
    EXPECT_EQ(ClassOf(host), window.hostClass);
    EXPECT_EQ((GetWindowLong(host, GWL_STYLE) & WS_POPUP) != 0, window.popupHost);
  }
  EXPECT_EQ(GetParent(CSuperEditStateWindow::GetInstance()->GetHostWindow()),
            CSuperEditStateWindow::GetInstance()->GetHWND());
}

TEST_F(HostWindowTest, TheWindowsAndTheStripLieOverTheFrameAsItStands) {
  CSuperEditStateWindow& super = *CSuperEditStateWindow::GetInstance();
  frame->ShowWindow(SW_RESTORE);
  RECT f = FrameRect();
  super.PlaceOverFrame(false);
  EXPECT_TRUE(IsWindowVisible(super.GetHWND())) << "placed and shown whatever the argument";
  EXPECT_EQ(Box(RectOf(super.GetHWND())), Box(RECT{f.left + 3, f.top, f.right - 3, f.bottom - 3}));
  frame->ShowWindow(SW_MAXIMIZE);
  f = FrameRect();
  super.PlaceOverFrame(false);
  EXPECT_EQ(Box(RectOf(super.GetHWND())), Box(RECT{f.left + 8, f.top + 8, f.right - 7, f.bottom - 4}));

  CNormalEditStateWindow& normal = *CNormalEditStateWindow::GetInstance();
  normal.PlaceOverFrame(false);
  EXPECT_FALSE(IsWindowVisible(normal.GetHWND())) << "a hidden pane is not shown by the frame's moves";
  RECT pane{};
  ::GetClientRect(frame->pane.GetSafeHwnd(), &pane);
  normal.ShowHost();
  normal.PlaceOverFrame(true);
  const RECT placed{f.left - 7, f.top + 41, f.right - (pane.right - pane.left) + 7, f.bottom - 35 + 41};
  EXPECT_EQ(Box(RectOf(normal.GetHWND())), Box(placed));
  EXPECT_EQ(Box(RectOf(normal.GetHostWindow())),
            Box(RECT{placed.left + 10, placed.top + 10, placed.right - 10, placed.bottom - 10}));

  CMainFloatShadowWindowUI& strip = *CMainFloatShadowWindowUI::GetInstance();
  strip.AttachTo(frame->GetSafeHwnd());
  EXPECT_TRUE(IsWindowVisible(strip.GetHWND()));
  EXPECT_EQ(Box(RectOf(strip.GetHWND())), Box(RECT{f.left + 3, f.top + 50, f.right - 3, f.top + 56}));
  frame->ShowWindow(SW_MINIMIZE);
  strip.PlaceStripUnderFrameCaption();
  EXPECT_FALSE(IsWindowVisible(strip.GetHWND()));
  normal.HideWindow();
  ::ShowWindow(normal.GetHostWindow(), SW_HIDE);
  normal.ShowHost();
  EXPECT_EQ(GetWindowLong(normal.GetHostWindow(), GWL_STYLE) & WS_VISIBLE, 0) << "no host over a minimised frame";
}

// What one message to one window raises, and whether the window stays.
struct SInputCase {
  const char* what;
  CBaseWindowWithCef* (*window)();
  int superTag;  // the super edit-state window's tag, which its two twins read too
  int fullTag;
  UINT message;
  WPARAM wParam;
  std::vector<std::string> fired;
  bool staysShown;
};

CBaseWindowWithCef* Full() { return CFullPreviewWindow::GetInstance(); }
CBaseWindowWithCef* Super() { return CSuperEditStateWindow::GetInstance(); }
CBaseWindowWithCef* Question() { return CQuestionTopStateWindow::GetInstance(); }
CBaseWindowWithCef* Normal() { return CNormalEditStateWindow::GetInstance(); }

constexpr WPARAM kWheelForward = static_cast<WPARAM>(120) << 16;
constexpr WPARAM kWheelBack = static_cast<WPARAM>(static_cast<uint16_t>(-120)) << 16;

const SInputCase kInputs[] = {
    {"full Escape", &Full, 0, 4, WM_KEYDOWN, VK_ESCAPE, {"escape"}, true},
    {"full Left", &Full, 0, 4, WM_KEYDOWN, VK_LEFT, {"previous"}, true},
    {"full Down", &Full, 0, 4, WM_KEYDOWN, VK_DOWN, {"next"}, true},
    {"full wheel under a course", &Full, 0, 4, WM_MOUSEWHEEL, kWheelForward, {}, true},
    {"full wheel under an image", &Full, 0, 1, WM_MOUSEWHEEL, kWheelForward, {"previous"}, true},
    {"full wheel back under an image", &Full, 0, 1, WM_MOUSEWHEEL, kWheelBack, {"next"}, true},
    {"full press under an image", &Full, 0, 1, WM_LBUTTONDOWN, 0, {"down 30,40"}, true},
    {"full move under a course", &Full, 0, 4, WM_MOUSEMOVE, 0, {}, true},
    {"full Alt+F4", &Full, 0, 1, WM_SYSKEYDOWN, VK_F4, {}, true},
    {"super Escape", &Super, 7, 0, WM_KEYDOWN, VK_ESCAPE, {"escape"}, false},
    {"super Up", &Super, 9, 0, WM_KEYDOWN, VK_UP, {"previous"}, true},
    {"super Right", &Super, 9, 0, WM_KEYDOWN, VK_RIGHT, {"next"}, true},
    {"super wheel under a course", &Super, 9, 0, WM_MOUSEWHEEL, kWheelBack, {}, true},
    {"super wheel under an image", &Super, 7, 0, WM_MOUSEWHEEL, kWheelBack, {"next"}, true},
    {"super move under an image", &Super, 7, 0, WM_MOUSEMOVE, 0, {"move 30,40"}, true},
    {"super release under an image", &Super, 7, 0, WM_LBUTTONUP, 0, {"up"}, true},
    {"question move while the super window shows an image", &Question, 7, 0, WM_MOUSEMOVE, 0, {"move 30,40"}, true},
    {"question move otherwise", &Question, 9, 0, WM_MOUSEMOVE, 0, {}, true},
    {"super Alt+F4", &Super, 7, 0, WM_SYSKEYDOWN, VK_F4, {}, true},
    {"normal Escape", &Normal, 0, 0, WM_KEYDOWN, VK_ESCAPE, {}, false},
    {"normal Left", &Normal, 0, 0, WM_KEYDOWN, VK_LEFT, {}, true},
    {"normal Alt+F4", &Normal, 0, 0, WM_SYSKEYDOWN, VK_F4, {}, true},
};

class CSourceLog {
 public:
  void Listen(CNavigableWindowWithCef& window) {
    window.OnPrevious += Note("previous");
    window.OnNext += Note("next");
    window.OnEscape += Note("escape");
    window.OnMouseDown += Note("down");
    window.OnMouseUp += Note("up");
    window.OnMouseMove += Note("move");
  }
  static void Forget(CNavigableWindowWithCef& window, const void* log) {
    for (DuiLib::CEventSource* source : {&window.OnPrevious, &window.OnNext, &window.OnEscape, &window.OnMouseDown,
                                         &window.OnMouseUp, &window.OnMouseMove}) {
      *source -= log;
    }
  }
  std::vector<std::string> fired;

 private:
  DuiLib::CDelegate Note(std::string name) {
    return DuiLib::CDelegate(this, [this, name](void* point) {
      const auto* xy = static_cast<const int32_t*>(point);
      fired.push_back(xy ? name + " " + std::to_string(xy[0]) + "," + std::to_string(xy[1]) : name);
      return true;
    });
  }
};

TEST_F(HostWindowTest, KeysMouseAndWheelRaiseWhatTheirWindowAndTagSay) {
  for (const SInputCase& input : kInputs) {
    SCOPED_TRACE(input.what);
    CBaseWindowWithCef& window = *input.window();
    CSuperEditStateWindow::GetInstance()->SetContentTag(input.superTag);
    CFullPreviewWindow::GetInstance()->SetContentTag(input.fullTag);
    window.ShowAndFocus();
    ASSERT_TRUE(IsWindowVisible(window.GetHWND()));
    CSourceLog log;
    auto* navigable = dynamic_cast<CNavigableWindowWithCef*>(&window);
    if (navigable) log.Listen(*navigable);
    const LPARAM point = (40 << 16) | 30;
    ::SendMessage(window.GetHWND(), input.message, input.wParam, input.message == WM_KEYDOWN ? 0 : point);
    if (navigable) CSourceLog::Forget(*navigable, &log);
    EXPECT_EQ(log.fired, input.fired);
    EXPECT_EQ(IsWindowVisible(window.GetHWND()) != FALSE, input.staysShown);
    window.HideWindow();
  }
}

TEST_F(HostWindowTest, APageAskingItsHostToCloseLeavesTheWindowAsEscapeWould) {
  for (CNavigableWindowWithCef* window : {static_cast<CNavigableWindowWithCef*>(CSuperEditStateWindow::GetInstance()),
                                          static_cast<CNavigableWindowWithCef*>(CFullPreviewWindow::GetInstance())}) {
    window->ShowAndFocus();
    CSourceLog log;
    log.Listen(*window);
    COPYDATASTRUCT close{CBaseWindowWithCef::kCloseRequest, 0, nullptr};
    EXPECT_EQ(::SendMessage(window->GetHostWindow(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&close)), 0);
    CSourceLog::Forget(*window, &log);
    EXPECT_EQ(log.fired, std::vector<std::string>{"escape"});
    const bool full = window == CFullPreviewWindow::GetInstance();
    EXPECT_EQ(IsWindowVisible(window->GetHWND()) != FALSE, full) << "only the super edit-state window hides";
    window->HideWindow();
  }
  EXPECT_EQ(CNormalEditStateWindow::GetInstance()->HideWindow(), 0) << "a hidden window is left as it is";
}

}  // namespace
}  // namespace orva::test
