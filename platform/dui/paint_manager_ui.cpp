#include "platform/dui/paint_manager_ui.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include "platform/dui/container_ui.h"
#include "platform/dui/rect_math.h"
#include "platform/dui/window_backend.h"
#include "platform/gfx/gdi.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer_input.h"
#include "platform/win/native_path.h"
#include "platform/win/timer.h"
#include "platform/win/touch_input.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace DuiLib {

HINSTANCE CPaintManagerUI::s_instance = nullptr;

namespace {

std::mutex g_mutex;
std::wstring g_resourcePath;
std::unordered_map<HWND, CPaintManagerUI*> g_managers;

POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(static_cast<uintptr_t>(lParam))),
               static_cast<short>(LOWORD(static_cast<uintptr_t>(lParam) >> 16))};
}

CControlUI* MatchName(CControlUI* control, void* data) {
  return EqualNoCase(control->GetName().Str(), static_cast<const wchar_t*>(data)) ? control : nullptr;
}

CControlUI* MatchHit(CControlUI* control, void*) { return control; }

const std::pair<UINT, int> kKeyEvents[] = {
    {WM_KEYDOWN, UIEVENT_KEYDOWN}, {WM_KEYUP, UIEVENT_KEYUP}, {WM_CHAR, UIEVENT_CHAR}};

}  // namespace

CPaintManagerUI::CPaintManagerUI() = default;

CPaintManagerUI::~CPaintManagerUI() {
  // The window may outlive its manager; it must not keep a shown picture or timers that name controls.
  if (m_hWnd && IsWindow(m_hWnd)) {
    if (IsTopLevel()) WindowBackend().Detach(m_hWnd);
    for (const ControlTimer& timer : m_timers) ::KillTimer(m_hWnd, timer.localId);
  }
  m_timers.clear();
  CControlUI* root = m_pRoot;
  m_pRoot = nullptr;
  delete root;
  DropQueuedNotices(nullptr);
  std::lock_guard lock(g_mutex);
  if (m_hWnd) g_managers.erase(m_hWnd);
}

void CPaintManagerUI::SetResourcePath(const wchar_t* path) {
  std::lock_guard lock(g_mutex);
  g_resourcePath = path ? path : L"";
  if (!g_resourcePath.empty() && g_resourcePath.back() != L'\\' && g_resourcePath.back() != L'/') {
    g_resourcePath += L'\\';
  }
}

CDuiString CPaintManagerUI::GetResourcePath() {
  std::lock_guard lock(g_mutex);
  return g_resourcePath;
}

CPaintManagerUI* CPaintManagerUI::FromWindow(HWND window) {
  std::lock_guard lock(g_mutex);
  auto it = g_managers.find(window);
  return it == g_managers.end() ? nullptr : it->second;
}

void CPaintManagerUI::Init(HWND window) {
  m_hWnd = window;
  {
    std::lock_guard lock(g_mutex);
    g_managers[window] = this;
  }
  if (CControlMap::IsOn()) m_controlMap = std::make_unique<CControlMap>(window);
  if (IsTopLevel()) {
    RECT rc{};
    GetWindowRect(window, &rc);
    WindowBackend().Attach(window, rc);
  }
}

bool CPaintManagerUI::IsTopLevel() const {
  return m_hWnd && !IsChildStyle(static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE)));
}

namespace {
// Children before their container, so a container's Init sees its children
// already set up and what it puts into them stays.
void InitTree(CControlUI* control) {
  if (auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"))) {
    for (int i = 0; i < container->GetCount(); ++i) InitTree(container->GetItemAt(i));
  }
  control->Init();
}
}  // namespace

bool CPaintManagerUI::AttachDialog(CControlUI* root) {
  if (!root) return false;
  delete m_pRoot;
  m_pRoot = root;
  m_pFocus = m_pCapture = m_pHot = nullptr;
  root->SetManager(this, nullptr, false);
  InitTree(root);
  NeedUpdate();
  return true;
}

void CPaintManagerUI::SetOpacity(BYTE alpha) {
  m_opacity = alpha;
  if (IsTopLevel()) WindowBackend().SetOpacity(m_hWnd, alpha);
}

Gdiplus::Image* CPaintManagerUI::GetImage(const wchar_t* file) {
  // A file the program made itself (a downloaded picture, a QR code) is named by its full path.
  if (file && file[0] == L'/') return m_resources.Image(file, orva::win::NativePath(file));
  std::wstring full = GetResourcePath().Str() + m_sSkinFolder.Str();
  if (!full.empty() && full.back() != L'\\' && full.back() != L'/') full += L'\\';
  return m_resources.Image(file, orva::win::NativePath(full + file));
}

void CPaintManagerUI::AddFont(int id, const wchar_t* family, int size, bool bold, bool underline, bool italic,
                              bool isDefault) {
  // The style bits of the drawing layer: bold 1, italic 2, underline 4.
  int style = (bold ? 1 : 0) | (italic ? 2 : 0) | (underline ? 4 : 0);
  m_resources.AddFont(id, family, size, style, isDefault);
}

const Gdiplus::Font* CPaintManagerUI::GetFont(int id) { return m_resources.Font(id); }

const wchar_t* CPaintManagerUI::GetDefaultAttributeList(const wchar_t* controlName) const {
  auto it = m_defaultAttributes.find(controlName);
  return it == m_defaultAttributes.end() ? nullptr : it->second.c_str();
}

void CPaintManagerUI::AddDefaultAttributeList(const wchar_t* controlName, const wchar_t* list) {
  m_defaultAttributes[controlName] = list;
}

CControlUI* CPaintManagerUI::FindControl(const wchar_t* name) const {
  return FindSubControlByName(m_pRoot, name);
}

CControlUI* CPaintManagerUI::FindControl(POINT pt) const {
  return m_pRoot ? m_pRoot->FindControl(MatchHit, &pt, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST)
                 : nullptr;
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* parent, const wchar_t* name) const {
  if (!parent || !name) return nullptr;
  return parent->FindControl(MatchName, const_cast<wchar_t*>(name), UIFIND_ALL);
}

bool CPaintManagerUI::AddNotifier(INotifyUI* notifier) {
  if (!notifier || std::ranges::find(m_notifiers, notifier) != m_notifiers.end()) return false;
  m_notifiers.push_back(notifier);
  return true;
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* notifier) { return std::erase(m_notifiers, notifier) > 0; }

void CPaintManagerUI::SendNotify(TNotifyUI& msg, bool async) {
  msg.dwTimestamp = GetTickCount();
  if (async) {
    QueueNotice({msg, nullptr});
    return;
  }
  if (msg.pSender && !msg.pSender->OnNotify(&msg)) return;
  for (INotifyUI* notifier : std::vector<INotifyUI*>(m_notifiers)) {
    if (std::ranges::find(m_notifiers, notifier) != m_notifiers.end()) notifier->Notify(msg);
  }
}

namespace {

TNotifyUI MakeNotice(CControlUI* control, const wchar_t* type, WPARAM wParam, LPARAM lParam) {
  TNotifyUI msg;
  msg.sType = type;
  msg.pSender = control;
  msg.wParam = wParam;
  msg.lParam = lParam;
  return msg;
}

}  // namespace

void CPaintManagerUI::SendNotify(CControlUI* control, const wchar_t* type, WPARAM wParam, LPARAM lParam,
                                 bool async) {
  TNotifyUI msg = MakeNotice(control, type, wParam, lParam);
  SendNotify(msg, async);
}

void CPaintManagerUI::SendNotifyAsync(CControlUI* control, const wchar_t* type, WPARAM wParam, LPARAM lParam,
                                      NotifyParamDeleter deleter) {
  TNotifyUI msg = MakeNotice(control, type, wParam, lParam);
  msg.dwTimestamp = GetTickCount();
  QueueNotice({msg, std::move(deleter)});
}

void CPaintManagerUI::QueueNotice(SQueuedNotice notice) {
  std::lock_guard lock(m_asyncMutex);
  m_asyncNotices.push_back(std::move(notice));
  if (!m_bAsyncPosted && m_hWnd) m_bAsyncPosted = PostMessage(m_hWnd, WM_APP_DUI_ASYNCNOTIFY, 0, 0);
}

void CPaintManagerUI::DeliverQueuedNotices() {
  for (;;) {
    SQueuedNotice notice;
    {
      std::lock_guard lock(m_asyncMutex);
      if (m_asyncNotices.empty()) {
        m_bAsyncPosted = false;
        return;
      }
      notice = std::move(m_asyncNotices.front());
      m_asyncNotices.pop_front();
    }
    SendNotify(notice.msg, false);
  }
}

void CPaintManagerUI::DropQueuedNotices(CControlUI* control) {
  std::deque<SQueuedNotice> dropped;
  {
    std::lock_guard lock(m_asyncMutex);
    for (auto it = m_asyncNotices.begin(); it != m_asyncNotices.end();) {
      if (control && it->msg.pSender != control) {
        ++it;
        continue;
      }
      dropped.push_back(std::move(*it));
      it = m_asyncNotices.erase(it);
    }
  }
  // Deleters run unlocked: they may free what a sender still waits to queue again.
  for (const SQueuedNotice& notice : dropped) {
    if (notice.deleter) notice.deleter(notice.msg);
  }
}

bool CPaintManagerUI::SetTimer(CControlUI* control, UINT timerId, UINT elapse) {
  if (!control || !m_hWnd) return false;
  for (ControlTimer& timer : m_timers) {
    if (timer.control == control && timer.id == timerId) {
      return ::SetTimer(m_hWnd, timer.localId, elapse, nullptr) != 0;
    }
  }
  UINT_PTR localId = m_nextTimerId++;
  if (!::SetTimer(m_hWnd, localId, elapse, nullptr)) return false;
  m_timers.push_back({control, timerId, localId});
  return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* control, UINT timerId) {
  auto it = std::ranges::find_if(m_timers, [&](const ControlTimer& t) { return t.control == control && t.id == timerId; });
  if (it == m_timers.end()) return false;
  if (m_hWnd) ::KillTimer(m_hWnd, it->localId);
  m_timers.erase(it);
  return true;
}

void CPaintManagerUI::KillTimer(CControlUI* control) {
  std::erase_if(m_timers, [&](const ControlTimer& t) {
    if (t.control != control) return false;
    if (m_hWnd) ::KillTimer(m_hWnd, t.localId);
    return true;
  });
}

void CPaintManagerUI::SetFocus(CControlUI* control) {
  if (control == m_pFocus) return;
  CControlUI* previous = m_pFocus;
  m_pFocus = control;
  if (previous) {
    Dispatch(previous, UIEVENT_KILLFOCUS, {});
    SendNotify(previous, L"killfocus");
  }
  if (control) {
    Dispatch(control, UIEVENT_SETFOCUS, {});
    SendNotify(control, L"setfocus");
  }
}

bool CPaintManagerUI::AddOptionGroup(const wchar_t* group, CControlUI* control) {
  std::vector<CControlUI*>& members = m_optionGroups[group];
  if (std::ranges::find(members, control) != members.end()) return false;
  members.push_back(control);
  return true;
}

const std::vector<CControlUI*>* CPaintManagerUI::GetOptionGroup(const wchar_t* group) const {
  auto it = m_optionGroups.find(group);
  return it == m_optionGroups.end() ? nullptr : &it->second;
}

void CPaintManagerUI::RemoveOptionGroup(const wchar_t* group, CControlUI* control) {
  auto it = m_optionGroups.find(group);
  if (it != m_optionGroups.end()) std::erase(it->second, control);
}

void CPaintManagerUI::Invalidate(const RECT& rc) {
  if (rc.right <= rc.left || rc.bottom <= rc.top) {
    m_bPaintAll = true;
  } else {
    m_rcDirty = UnionRect(m_rcDirty, rc);
  }
  if (!m_bPaintPosted && m_hWnd) m_bPaintPosted = PostMessage(m_hWnd, WM_PAINT, 0, 0);
}

void CPaintManagerUI::NeedUpdate() {
  m_bUpdateNeeded = true;
  Invalidate(RECT{});
}

// A key or a hover changes one control: painting only its area keeps a big
// window's answer to it short.
void CPaintManagerUI::Paint() {
  m_bPaintPosted = false;
  RECT client{0, 0, m_szInitWindowSize.cx, m_szInitWindowSize.cy};
  if (m_hWnd) GetClientRect(m_hWnd, &client);
  const SIZE size{std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)};
  const SIZE kept = m_surface.Size();
  const bool layout = m_pRoot && (m_bUpdateNeeded || m_pRoot->IsUpdateNeeded());
  RECT area{};
  const bool partial = !m_bPaintAll && !layout && kept.cx == size.cx && kept.cy == size.cy &&
                       IntersectRect(&area, &m_rcDirty, &client);
  m_rcDirty = RECT{};
  m_bPaintAll = false;
  if (!partial) {
    area = client;
    m_surface.Prepare(size);
  } else {
    m_surface.Clear(area);
  }
  if (!m_pRoot) return;
  if (layout) {
    m_bUpdateNeeded = false;
    m_pRoot->SetPos(client, false);
  }
  HDC dc = m_surface.GetDC();
  HRGN clip = partial ? CreateRectRgn(area.left, area.top, area.right, area.bottom) : nullptr;
  if (clip) SelectClipRgn(dc, clip);
  m_pRoot->DoPaint(dc, area);
  if (clip) {
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
  }
  if (!m_pRoot->OnPostPaint.IsEmpty()) m_pRoot->OnPostPaint(m_pRoot);
  if (m_controlMap && !partial) m_controlMap->Changed();
  // Child windows too: a toolkit window hosted on a dialog (the side panel's columns) shows only what it presents.
  if (m_hWnd) WindowBackend().Present(m_hWnd, m_surface.Pixels(), m_surface.Size(), area);
}

bool CPaintManagerUI::CaptureToPng(const wchar_t* file) {
  m_bPaintAll = true;
  Paint();
  return m_surface.SavePng(file);
}

void CPaintManagerUI::ReapObjects(CControlUI* control) {
  if (m_pFocus == control) m_pFocus = nullptr;
  if (m_pCapture == control) m_pCapture = nullptr;
  if (m_pHot == control) m_pHot = nullptr;
  KillTimer(control);
  DropQueuedNotices(control);
  for (auto& [group, members] : m_optionGroups) std::erase(members, control);
}

void CPaintManagerUI::Dispatch(CControlUI* control, int type, POINT pt, WPARAM wParam, LPARAM lParam) {
  TEventUI event;
  event.Type = type;
  event.pSender = control;
  event.ptMouse = pt;
  event.wParam = wParam;
  event.lParam = lParam;
  event.chKey = static_cast<wchar_t>(wParam);
  event.dwTimestamp = GetTickCount();
  control->Event(event);
}

namespace {
// The containers holding a control, itself included, innermost first.
std::vector<CControlUI*> ContainersAround(CControlUI* control) {
  std::vector<CControlUI*> chain;
  for (CControlUI* c = control; c; c = c->GetParent()) {
    if (c->GetInterface(L"Container")) chain.push_back(c);
  }
  return chain;
}
}  // namespace

// A container counts as hovered while the pointer is over it or any of its
// children, so a compound row stays hot while the pointer moves from its text
// to its buttons; it is told only when the pointer enters or leaves it whole.
void CPaintManagerUI::NotifyContainerHover(CControlUI* oldHot, CControlUI* newHot) {
  const std::vector<CControlUI*> before = ContainersAround(oldHot);
  const std::vector<CControlUI*> after = ContainersAround(newHot);
  auto notIn = [](const std::vector<CControlUI*>& chain) {
    return [&chain](CControlUI* c) { return std::ranges::find(chain, c) == chain.end(); };
  };
  std::vector<CControlUI*> left, entered;
  std::ranges::copy_if(before, std::back_inserter(left), notIn(after));
  std::ranges::copy_if(after, std::back_inserter(entered), notIn(before));
  for (CControlUI* c : left) SendNotify(c, L"mouseleave");
  for (auto c = entered.rbegin(); c != entered.rend(); ++c) SendNotify(*c, L"mouseenter");
}

// The window asks to hear the pointer leave it, so that the hot control cools and its tip goes. Only a move the
// pointer made is followed: one that code posted, with the pointer elsewhere, would be told at once that it left.
void CPaintManagerUI::FollowPointerOut() {
  if (m_bFollowingPointer || !m_hWnd || orva::win::WindowUnderPointer() != m_hWnd) return;
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = m_hWnd;
  m_bFollowingPointer = TrackMouseEvent(&track) != FALSE;
}

void CPaintManagerUI::UpdateHot(POINT pt) {
  CControlUI* hit = FindControl(pt);
  if (hit == m_pHot) return;
  CControlUI* old = m_pHot;
  m_tip.Hide();
  if (m_pHot) Dispatch(m_pHot, UIEVENT_MOUSELEAVE, pt);
  m_pHot = hit;
  // A control with a tip hears when the pointer rests on it.
  if (hit && !hit->GetToolTip().IsEmpty() && m_hWnd) {
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_HOVER;
    track.hwndTrack = m_hWnd;
    track.dwHoverTime = HOVER_DEFAULT;
    TrackMouseEvent(&track);
  }
  if (hit) Dispatch(hit, UIEVENT_MOUSEENTER, pt);
  NotifyContainerHover(old, hit);
}

// The records go to the control under the first touch point, which keeps them
// only for the length of the event; a failed read drops the message.
void CPaintManagerUI::DispatchTouch(WPARAM wParam, LPARAM lParam) {
  const auto input = reinterpret_cast<HTOUCHINPUT>(lParam);
  std::vector<TOUCHINPUT> records(LOWORD(wParam));
  if (records.empty() || !GetTouchInputInfo(input, static_cast<UINT>(records.size()), records.data(), sizeof(TOUCHINPUT))) {
    CloseTouchInputHandle(input);
    return;
  }
  CloseTouchInputHandle(input);
  POINT pt{records.front().x / 100, records.front().y / 100};
  ScreenToClient(m_hWnd, &pt);
  CControlUI* target = m_pCapture ? m_pCapture : FindControl(pt);
  if (!target) return;
  const DWORD flags = records.front().dwFlags;
  const int type = flags & TOUCHEVENTF_DOWN ? UIEVENT_TOUCHDOWN : flags & TOUCHEVENTF_UP ? UIEVENT_TOUCHUP : UIEVENT_TOUCHMOVE;
  Dispatch(target, type, pt, records.size(), reinterpret_cast<LPARAM>(records.data()));
}

bool CPaintManagerUI::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_PAINT:
      Paint();
      return true;
    case WM_SIZE:
      NeedUpdate();
      if (m_pRoot) Dispatch(m_pRoot, UIEVENT_WINDOWSIZE, {});
      return false;
    case WM_WINDOWPOSCHANGED:
    case WM_MOVE:
      if (IsTopLevel()) {
        RECT rc{};
        GetWindowRect(m_hWnd, &rc);
        WindowBackend().Move(m_hWnd, rc);
      }
      return false;
    case WM_SHOWWINDOW:
      if (IsTopLevel()) WindowBackend().Show(m_hWnd, wParam != 0);
      if (wParam) NeedUpdate();
      // The tip is a window of its own: it would stay over whatever comes in this window's place.
      else m_tip.Hide();
      if (m_controlMap && !wParam) m_controlMap->Hidden();
      return false;
    case WM_DESTROY:
      if (IsTopLevel()) WindowBackend().Detach(m_hWnd);
      for (const ControlTimer& timer : m_timers) ::KillTimer(m_hWnd, timer.localId);
      m_timers.clear();
      if (m_controlMap) m_controlMap->Hidden();
      return false;
    case WM_NCHITTEST:
      return HitTest(lParam, result);
    case WM_APP_DUI_DISPLAYRESIZED:
      orva::win::FollowDisplayPlace(m_hWnd, wParam, lParam);
      return true;
    case WM_APP_DUI_ASYNCNOTIFY:
      DeliverQueuedNotices();
      return true;
    case WM_TIMER: {
      if (m_controlMap && m_controlMap->OnTimer(wParam, m_pRoot)) return true;
      auto it = std::ranges::find_if(m_timers, [wParam](const ControlTimer& t) { return t.localId == wParam; });
      if (it == m_timers.end()) return false;
      Dispatch(it->control, UIEVENT_TIMER, {}, it->id, lParam);
      return true;
    }
    case WM_MOUSEMOVE: {
      POINT pt = PointOf(lParam);
      FollowPointerOut();
      UpdateHot(pt);
      CControlUI* target = m_pCapture ? m_pCapture : m_pHot;
      m_cursor = UiCursor::Arrow;
      if (target) Dispatch(target, UIEVENT_SETCURSOR, pt, wParam, lParam);
      if (target) Dispatch(target, UIEVENT_MOUSEMOVE, pt, wParam, lParam);
      return true;
    }
    case WM_MOUSEHOVER:
      if (m_pHot && !m_pHot->GetToolTip().IsEmpty()) {
        POINT at = PointOf(lParam);
        ClientToScreen(m_hWnd, &at);
        m_tip.Show(m_hWnd, m_pHot->GetToolTip().GetData(), at);
      }
      return true;
    case WM_MOUSELEAVE:
      m_bFollowingPointer = false;
      m_tip.Hide();
      if (m_pHot) {
        CControlUI* hot = m_pHot;
        m_pHot = nullptr;
        Dispatch(hot, UIEVENT_MOUSELEAVE, {});
        NotifyContainerHover(hot, nullptr);
      }
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
      m_tip.Hide();
      POINT pt = PointOf(lParam);
      // A press in the window gives it the keyboard, so that what is typed next reaches the control it focuses,
      // also when the window is a pane inside another window that had the keyboard.
      ::SetFocus(m_hWnd);
      CControlUI* hit = FindControl(pt);
      if (!hit) return true;
      if (hit->IsKeyboardEnabled() && hit->IsEnabled()) SetFocus(hit);
      if (message != WM_RBUTTONDOWN) {
        m_pCapture = hit;
        // The window keeps the pointer while the button is down, as a drag out of it needs.
        ::SetCapture(m_hWnd);
      }
      int type = message == WM_LBUTTONDOWN ? UIEVENT_BUTTONDOWN
                 : message == WM_RBUTTONDOWN ? UIEVENT_RBUTTONDOWN
                                             : UIEVENT_DBLCLICK;
      Dispatch(hit, type, pt, wParam, lParam);
      return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      POINT pt = PointOf(lParam);
      CControlUI* target = message == WM_LBUTTONUP ? m_pCapture : FindControl(pt);
      if (message == WM_LBUTTONUP) {
        m_pCapture = nullptr;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      }
      if (target) Dispatch(target, message == WM_LBUTTONUP ? UIEVENT_BUTTONUP : UIEVENT_RBUTTONUP, pt, wParam, lParam);
      return true;
    }
    case WM_TOUCH:
      DispatchTouch(wParam, lParam);
      return true;
    case WM_MOUSEWHEEL: {
      POINT pt = PointOf(lParam);
      ScreenToClient(m_hWnd, &pt);
      CControlUI* hit = FindControl(pt);
      short delta = static_cast<short>(wParam >> 16);
      if (hit) Dispatch(hit, UIEVENT_SCROLLWHEEL, pt, delta > 0 ? 0 : 1, lParam);
      return true;
    }
    default:
      for (auto [windowMessage, type] : kKeyEvents) {
        if (message == windowMessage && m_pFocus) {
          Dispatch(m_pFocus, type, {}, wParam, lParam);
          return true;
        }
      }
      return false;
  }
}

}  // namespace DuiLib
