/*
 * Drives one popup that hosts browser pages, from the request to show an address until it is
 * hidden again. ShowUrl applies the kind's settings, creates the native window on first use, loads
 * the page and places the add-question window. The browser answers with WM_COPYDATA to the child
 * host, and HostProcedure passes the report to the player found in the host's user data, which
 * updates the breadcrumb, restarts the server or hides the window. Hiding goes through HideAll,
 * which blanks the page first. m_suppressed and m_closing decide what later move, size and timer
 * messages may bring back.
 */
#include "misc/courseplayer/course_play_ui.h"

#include "account/login/skin_control.h"
#include "app/browser/zv_cef_lib.h"
#include "app/controls/toast.h"
#include "cloud/question/local_question_server.h"
#include "core/events/event_bus.h"
#include "core/helpers/process_singleton.h"
#include "misc/courseplayer/add_question_window.h"
#include "misc/courseplayer/course_page_kinds.h"
#include "misc/courseplayer/lessoria_shadow.h"
#include "misc/help/click_trace.h"
#include "platform/dui/language.h"
#include "platform/dui/render_engine.h"
#include "platform/win/clock.h"
#include "platform/win/copy_data.h"
#include "platform/win/messages.h"
#include "platform/win/pointer_input.h"
#include "platform/win/screen.h"
#include "platform/win/timer.h"
#include "platform/win/utf8.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kSmallScreenWidth = 1024;
constexpr int kScreenMarginX = 200;
constexpr int kScreenMarginY = 120;
constexpr UINT kFrontDelayMs = 100;
constexpr DWORD kResizeGapMs = 200;
constexpr size_t kAddressReportLimit = 1 << 20;
constexpr const wchar_t* kBlankPage = L"about:blank";
constexpr int kMissingPageText = 136080;
constexpr DWORD kMissingPageToastMs = 3000;
// The server's own index page, at whatever port this start of it listens on.
constexpr const wchar_t* kPrepareIndex = L"/prepare/index.html?";

// Accepts bytes only when decoding and encoding them again gives the same bytes, so input that the
// conversion has to alter is refused.
bool IsUtf8(const std::string& bytes) {
  return orva::win::ToUtf8(orva::win::FromUtf8(bytes)) == bytes;
}

// Init is called on every use, so no caller in this file has to load the library first.
CZvCefLib& Browser() {
  CZvCefLib* library = CZvCefLib::GetInstance();
  library->Init();
  return *library;
}

using QuestionTypeFunction = void (*)(HWND, int);

// The question-type switch has no member of the binding; like every export it is skipped when missing.
void SetBrowserQuestionType(HWND host, int flag) {
  CZvCefLib& library = Browser();
  if (library.Module() == nullptr) return;
  if (auto call = reinterpret_cast<QuestionTypeFunction>(GetProcAddress(library.Module(), "ZvCefQuestionType"))) {
    call(host, flag);
  }
}

// The right and bottom edges lie outside: a rectangle from 0 to 10 holds the positions 0 to 9.
bool Inside(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

bool MainWindowMinimised() {
  HWND main = CEventBus::GetInstance()->MainWindow();
  return main != nullptr && IsIconic(main);
}

}  // namespace

HINSTANCE CCoursePlayUI::s_instance = nullptr;

CCoursePlayUI* CCoursePlayUI::GetInstance() { return ProcessSingleton<CCoursePlayUI>(); }

CCoursePlayUI::CCoursePlayUI() : m_lastResize(GetTickCount()), m_clicks(GetTickCount()) {}

void CCoursePlayUI::RegisterWindowClass(HINSTANCE instance) {
  s_instance = instance;
  WNDCLASSEX windowClass;
  if (GetClassInfoEx(instance, kHostClass, &windowClass)) return;
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = &CCoursePlayUI::HostProcedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kHostClass;
  RegisterClassEx(&windowClass);
}

// Runs while the window is being created, so ShowUrl can use the host and the labels as soon as
// CreateNativeWindow returns.
void CCoursePlayUI::InitWindow() {
  RegisterWindowClass(s_instance);
  RECT client{};
  GetClientRect(GetHWND(), &client);
  // Leaves the title strip above and one pixel at the left, right and bottom: a client area of
  // 1720 by 960 gives a host of 1718 by 909 at (1, 50). PlaceHost repeats this arithmetic, so the
  // two must change together.
  m_host = CreateWindowEx(0, kHostClass, L"", WS_CHILD | WS_VISIBLE, client.left + 1, kHostTop,
                          client.right - client.left - 2, client.bottom - client.top - kHostTop - 1, GetHWND(),
                          nullptr, s_instance, nullptr);
  // Messages sent while the host is being created arrive before this and find a null player, which
  // HostProcedure has to allow for.
  if (m_host != nullptr) SetWindowLongPtr(m_host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  using account_login::RequireControl;
  m_close = &RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"close", L"Button");
  m_back = &RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"btnBack", L"Button");
  m_topTitle = &RequireControl<DuiLib::CLabelUI>(m_PaintManager, nullptr, L"toptitle", L"Label");
  m_title = &RequireControl<DuiLib::CLabelUI>(m_PaintManager, nullptr, L"title", L"Label");
  m_subtitle = &RequireControl<DuiLib::CLabelUI>(m_PaintManager, nullptr, L"subtitle", L"Label");
  m_back->SetVisible(false);
  m_title->SetText(DuiLib::CLanguage::GetText(112000));
  m_topTitle->SetText(DuiLib::CLanguage::GetText(112001));
  FitLabel(*m_title);
  FitLabel(*m_topTitle);
}

// The fixed width does not follow the text, so this has to run again after each change of a fitted
// label.
void CCoursePlayUI::FitLabel(DuiLib::CLabelUI& label) {
  const SIZE size = DuiLib::CRenderEngine::GetTextSize(m_PaintManager.GetPaintDC(), &m_PaintManager,
                                                       label.GetText().GetData(), label.GetFont(), 0);
  label.SetFixedWidth(size.cx);
}

// The editor flags are set for every kind, but a kind without a row leaves suppression, breadcrumb
// and family as they are. After a hide that means m_suppressed is still true, because ClearPage
// set it.
void CCoursePlayUI::ApplyKind(int kind) {
  const course_play::SCoursePageKind* row = course_play::FindCoursePageKind(kind);
  m_questionFlag = kind == course_play::kEditorPage ? 1 : 0;
  m_editing = kind == course_play::kEditorPage;
  if (row == nullptr) return;
  m_suppressed = row->suppressed;
  m_hasBreadcrumb = row->breadcrumb;
  m_family = row->family;
}

// A page of the local question server starts the server when none of ours
// runs, and goes to the port and key of the server that runs.
std::wstring CCoursePlayUI::ServedAddress(const std::wstring& address) {
  if (m_server == nullptr || !CLocalQuestionServer::IsServerPage(address)) return address;
  // When the server cannot start, the address is returned unchanged and the page is still loaded
  // from it.
  if (!m_server->IsRunning() && !m_server->Start()) return address;
  return m_server->Readdress(address);
}

std::wstring CCoursePlayUI::PrepareEditUrl(const std::wstring& folder) {
  return m_server != nullptr ? ServedAddress(m_server->BuildPrepareEditUrl(folder)) : std::wstring();
}

void CCoursePlayUI::ShowUrl(int pageKind, const std::wstring& address, bool show) {
  // A page the server's application lacks would show as an empty window: the teacher hears why instead.
  if (!CLocalQuestionServer::HasPage(address)) {
    ShowToast(DuiLib::CLanguage::GetText(kMissingPageText), true, kMissingPageToastMs);
    return;
  }
  m_address = ServedAddress(address);
  m_kind = pageKind;
  // Cleared, and the kind applied, before the window is created or shown, because both send
  // messages that end in PlaceAddQuestionWindow. With m_closing still true, that method would hide
  // the player as soon as it became visible.
  m_closing = false;
  ApplyKind(pageKind);
  CLessoriaShadow::GetInstance()->ShowLessoriaShadow(GetHWND());
  if (GetHWND() == nullptr) CreateNativeWindow();
  m_subtitle->SetText(L"");
  const course_play::SCoursePageKind* row = course_play::FindCoursePageKind(pageKind);
  std::wstring title;
  // A text id wins over the literal title. A kind without a row gets an empty title here.
  if (row != nullptr) title = row->titleText != 0 ? std::wstring(DuiLib::CLanguage::GetText(row->titleText)) : row->title;
  SetTitle(title);
  // Each shown page starts with its full allowance of server restarts.
  m_restarts = 0;
  SetBrowserQuestionType(m_host, m_questionFlag);
  Browser().ShowWindow(m_host, 1);
  Browser().ShowByUrl(m_host, m_address);
  if (!show) return;
  DuiLib::WindowImplBase::ShowWindow(true, true);
  // Topmost only for a moment: kFrontTimer takes the player out of the topmost band again after
  // 100 ms, so that it comes to the front without staying above other programs.
  SetWindowPos(GetHWND(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetTimer(GetHWND(), kFrontTimer, kFrontDelayMs, nullptr);
  m_back->SetVisible(false);
  PlaceAddQuestionWindow();
}

void CCoursePlayUI::CreateNativeWindow() {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const bool small = width <= kSmallScreenWidth;
  // A screen at most 1024 wide is filled; a 1920 by 1080 one gets a player of 1720 by 960.
  Create(CEventBus::GetInstance()->MainWindow(), L"", WS_POPUP | WS_VISIBLE | WS_THICKFRAME, 0, 0, 0,
         small ? width : width - kScreenMarginX, small ? height : height - kScreenMarginY);
  CenterWindow();
}

void CCoursePlayUI::SetTitle(const std::wstring& title) {
  m_title->SetText(title.c_str());
  FitLabel(*m_title);
}

void CCoursePlayUI::PlaceHost() {
  RECT client{};
  GetClientRect(GetHWND(), &client);
  SetWindowPos(m_host, nullptr, client.left + 1, kHostTop, client.right - client.left - 2,
               client.bottom - client.top - kHostTop - 1, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// The host is placed first, since the browser is told of the change through the host window.
void CCoursePlayUI::ResizeBrowser() {
  PlaceHost();
  Browser().SizeChange(m_host);
  PlaceAddQuestionWindow();
}

void CCoursePlayUI::PlaceAddQuestionWindow() {
  // After closing has begun, a late move, size or timer message must not bring the button back; if
  // the player is still visible, everything is hidden again.
  if (m_closing && IsWindowVisible(GetHWND())) {
    HideAll();
    return;
  }
  // A page that has no question to add puts away the button a preview before it left.
  if (m_suppressed) {
    CAddQuestionWindow::GetInstance()->HideIfMade();
    return;
  }
  RECT window{};
  GetWindowRect(GetHWND(), &window);
  CAddQuestionWindow::GetInstance()->PlaceBeside(GetHWND(), window, IsZoomed(GetHWND()) != FALSE,
                                                 MainWindowMinimised());
}

// Setting m_suppressed keeps later placement calls from showing the button over a blank page. It
// stays set until ApplyKind finds a row that clears it.
void CCoursePlayUI::ClearPage() {
  m_suppressed = true;
  Browser().ShowByUrl(m_host, kBlankPage);
  CAddQuestionWindow::GetInstance()->HideIfMade();
}

void CCoursePlayUI::HideAll() {
  ClearPage();
  CLessoriaShadow::GetInstance()->HideLessoriaShadow();
  DuiLib::WindowImplBase::ShowWindow(false, false);
}

void CCoursePlayUI::HideWindow() { HideAll(); }

// m_closing stays true until the next ShowUrl that gets past the missing-page test. It is set
// before hiding so that messages arriving meanwhile already see it.
void CCoursePlayUI::HideAfterInsert() {
  m_closing = true;
  HideWindow();
}

void CCoursePlayUI::LoadBlankPage() {
  m_closing = true;
  HideAll();
  Browser().ShowByUrl(m_host, kBlankPage);
}

void CCoursePlayUI::LoadBlankPage(HWND page) {
  // Requests naming another host window, or none, are ignored.
  if (page != nullptr && page == m_host) LoadBlankPage();
}

void CCoursePlayUI::Notify(DuiLib::TNotifyUI& msg) {
  if (IsTracedClickOn(msg, L"close")) {
    LoadBlankPage();
  } else if (IsTracedClickOn(msg, L"btnBack")) {
    // Goes back to the address last shown, not to the one the page reported. The copy keeps the
    // argument apart from m_address, which ShowUrl overwrites.
    ShowUrl(course_play::kIndexPage, std::wstring(m_address), true);
    m_back->SetVisible(false);
  }
}

void CCoursePlayUI::OnAddressReport(const std::wstring& address) {
  m_pageAddress = address;
  std::wstring label;
  // Starts from the current group, and the result is stored only when a label was found, so an
  // address that names no question type keeps the previous group and breadcrumb.
  int32_t group = m_questionKind;
  m_labels.ResolveQuestionTypeLabel(m_family, address, label, group);
  if (!label.empty()) {
    m_questionKind = group;
    if (m_hasBreadcrumb) {
      m_breadcrumb = label;
      // A label "A" is shown as ">A"; kinds without a breadcrumb still take over the group.
      m_subtitle->SetText((L">" + label).c_str());
    }
    if (m_kind == course_play::kIndexPage) m_back->SetVisible(true);
    return;
  }
  const bool onIndex = CLocalQuestionServer::IsServerPage(address) && address.find(kPrepareIndex) != std::wstring::npos;
  // An index page that has moved to another address gets the back button even without a label.
  // Nothing here hides it again; ShowUrl and the back click do.
  if (m_kind == course_play::kIndexPage && !onIndex) m_back->SetVisible(true);
}

// Only the server this program started is ever ended or started, and a page
// that keeps missing it gets two new ones at most.
void CCoursePlayUI::OnServerMissing() {
  // The report is counted before the tests, so it counts even without a server. With a limit of 2,
  // reports one and two restart the server and the third is ignored.
  if (++m_restarts > kMaxServerRestarts || m_server == nullptr) return;
  m_server->Stop();
  if (!m_server->Start()) return;
  // A new start may listen on another port, so the stored address is rewritten before loading; the
  // back button then uses the working address too.
  m_address = m_server->Readdress(m_address);
  Browser().ShowByUrl(m_host, m_address);
}

LRESULT CCoursePlayUI::OnHostCopyData(uint64_t code, const void* data, size_t size) {
  switch (code) {
    case kCloseCode:
      HideWindow();
      break;
    case kAddressCode: {
      // An empty report or one over 1,048,576 bytes is dropped before it is copied.
      if (data == nullptr || size > kAddressReportLimit) break;
      std::string bytes(static_cast<const char*>(data), size);
      // The size comes from the message and no terminator is needed; if there is one, the text
      // ends at the first. Without one, find gives npos and the whole text is kept.
      bytes = bytes.substr(0, bytes.find('\0'));
      if (IsUtf8(bytes)) OnAddressReport(orva::win::FromUtf8(bytes));
      break;
    }
    case kServerMissingCode:
      OnServerMissing();
      break;
    default:
      break;
  }
  return 0;
}

LRESULT CCoursePlayUI::HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* player = reinterpret_cast<CCoursePlayUI*>(GetWindowLongPtr(window, GWLP_USERDATA));
  switch (message) {
    case WM_COPYDATA: {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (player == nullptr || copy == nullptr) return 0;
      return player->OnHostCopyData(copy->dwData, copy->lpData, copy->cbData);
    }
    // Uses the instance directly and not Browser(), so destroying a host never calls Init.
    case WM_DESTROY:
      // Before the host's X window goes: the page inside it leaves first.
      CZvCefLib::GetInstance()->CloseByWnd(window);
      break;
    // Swallows Alt+F4 while the host has the focus; HandleMessage does the same for the player
    // window.
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4) return 0;
      break;
    case WM_SIZE:
    case WM_ERASEBKGND:
      return 0;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// The global qualifier is needed because the window class has a ShowWindow of its own.
void CCoursePlayUI::ToggleMaximised() {
  ::ShowWindow(GetHWND(), IsZoomed(GetHWND()) ? SW_RESTORE : SW_MAXIMIZE);
}

LRESULT CCoursePlayUI::HitTest(LPARAM screenPoint) {
  // The casts to short keep the sign, since a monitor left of or above the primary one has
  // negative screen coordinates.
  POINT point{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
  ScreenToClient(GetHWND(), &point);
  // Only a window that is not maximised offers resize borders, and they come before click
  // counting, so presses on a border are not counted.
  if (!IsZoomed(GetHWND())) {
    RECT client{};
    GetClientRect(GetHWND(), &client);
    const LRESULT border = course_play::ResizeBorderHit(client, point);
    if (border != HTNOWHERE) return border;
  }
  const LRESULT system = DefWindowProc(GetHWND(), WM_NCHITTEST, 0, screenPoint);
  // Hit tests carry no button state, so it is polled; the high bit means the button is down now.
  const bool down = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
  const course_play::CTitleBarClicks::EAnswer click = m_clicks.Count(down, GetTickCount());
  if (click != course_play::CTitleBarClicks::EAnswer::kNone) {
    if (click == course_play::CTitleBarClicks::EAnswer::kToggle) ToggleMaximised();
    // The release that completes a double click is answered with HTNOWHERE, whether or not it
    // toggled, so it does not also start a drag or reach a control.
    return HTNOWHERE;
  }
  // Calling a pressed client point caption lets Windows drag the window. The two buttons are left
  // out or they would get no clicks, but a hidden back button does not block dragging.
  if (down && system == HTCLIENT && m_close != nullptr && m_back != nullptr) {
    const RECT& close = m_close->GetPos();
    const RECT& back = m_back->GetPos();
    if (!Inside(close, point) && !(m_back->IsVisible() && Inside(back, point))) return HTCAPTION;
  }
  return DuiLib::WindowImplBase::HandleMessage(WM_NCHITTEST, 0, screenPoint);
}

LRESULT CCoursePlayUI::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam != kFrontTimer) break;
      KillTimer(GetHWND(), kFrontTimer);
      // Leaving the topmost band comes first; HWND_TOP then puts the player in front of the
      // ordinary windows.
      SetWindowPos(GetHWND(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
      SetWindowPos(GetHWND(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
      PlaceAddQuestionWindow();
      return 0;
    case WM_MOVE:
    case WM_EXITSIZEMOVE:
      // Also catches up at the end of a resize, when the last WM_SIZE may have been skipped by the
      // gap below.
      ResizeBrowser();
      break;
    case WM_SIZE:
      // Resizes the browser at most once per 200 ms: of sizes arriving at 0, 100 and 250 ms after
      // a quiet spell, the second moves only the button. The unsigned difference stays right when
      // the tick count wraps.
      if (GetTickCount() - m_lastResize >= kResizeGapMs) {
        m_lastResize = GetTickCount();
        ResizeBrowser();
      } else {
        PlaceAddQuestionWindow();
      }
      break;
    case WM_SHOWWINDOW:
      if (wParam) PlaceAddQuestionWindow();
      break;
    case WM_NCHITTEST:
      return HitTest(lParam);
    case WM_KEYDOWN:
      if (wParam != VK_ESCAPE) break;
      HideAll();
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4) return 0;
      break;
    default:
      break;
  }
  return DuiLib::WindowImplBase::HandleMessage(message, wParam, lParam);
}
