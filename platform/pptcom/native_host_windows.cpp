#include "platform/pptcom/native_host_windows.h"

#include <algorithm>

#include "platform/pptcom/host_thread.h"
#include "platform/gfx/window_dc.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"

namespace PowerPoint::detail {
namespace {

constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 800;
constexpr int kThumbnailsShare = 6;  // the thumbnails take this part of a document window's width
constexpr int kThumbnailsLeast = 120;

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassName(window, name, 64);
  return name;
}

std::wstring TitleOf(HWND window) {
  wchar_t title[64] = {};
  GetWindowText(window, title, 64);
  return title;
}

// The frame's document area fills the frame, the document windows fill the
// area, and a document window shows its thumbnails in a strip left of the rest.
void LayOutChildren(HWND window) {
  const std::wstring kind = ClassOf(window);
  const bool frame = kind == kFrameClass || kind == kFrameClass2007;
  const bool document = kind == kDocumentClass;
  if (!frame && !document && kind != kMdiClientClass && kind != kSlideShowClass) return;
  RECT client{};
  GetClientRect(window, &client);
  const int strip = document ? std::max(client.right / kThumbnailsShare, kThumbnailsLeast) : 0;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (frame && ClassOf(child) != kMdiClientClass) continue;  // the task pane keeps its own place
    if (document && TitleOf(child) == kThumbnailsPaneTitle) {
      MoveWindow(child, 0, 0, strip, client.bottom, TRUE);
    } else {
      MoveWindow(child, strip, 0, client.right - strip, client.bottom, TRUE);
    }
  }
}

// Where a new window goes: a slide show covers the primary monitor, as the
// host shows its shows unless told otherwise (the window layer then asks for
// full screen there); every other window starts at the frame's size.
RECT PlaceOf(bool slideShow) {
  if (slideShow) return orva::win::CurrentDisplay().Monitors().front().rect;  // the primary one comes first
  return RECT{0, 0, kFrameWidth, kFrameHeight};
}

void Paint(HWND window, const HostWindowPainter& painter) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client{};
  GetClientRect(window, &client);
  if (dc) painter(dc, client.right, client.bottom);
  EndPaint(window, &paint);
}

void InvalidateWithChildren(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    InvalidateWithChildren(child);
  }
}

LRESULT HostWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* stored = reinterpret_cast<CNativeHostWindows::SBehaviour*>(GetWindowLongPtr(window, GWLP_USERDATA));
  if (stored) {
    // A painter or handler may drop the last reference to the host, which then
    // ends on this thread and takes the stored behaviour with it mid-call: the
    // call runs on a copy of its own.
    const CNativeHostWindows::SBehaviour behaviour = *stored;
    if (behaviour.handler && behaviour.handler(message, wParam, lParam)) return 0;
    if (message == WM_PAINT && behaviour.painter) {
      Paint(window, behaviour.painter);
      return 0;
    }
  }
  if (message == WM_SIZE) LayOutChildren(window);
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

HWND CNativeHostWindows::CreateHostWindow(const std::wstring& className, const std::wstring& title, HWND parent,
                                          HostWindowHandler handler, HostWindowPainter painter) {
  const bool slideShow = className == kSlideShowClass;
  const DWORD style = parent ? WS_CHILD | WS_VISIBLE : slideShow ? WS_POPUP | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
  const HWND created =
      Create(className, title, parent, style, {std::move(handler), std::move(painter)}, PlaceOf(slideShow && !parent));
  // A show starts in front with the keyboard, so the teacher's keys step it at once.
  if (created && slideShow && !parent) SetForegroundWindow(created);
  return created;
}

HWND CNativeHostWindows::CreateOwnedWindow(const std::wstring& className, const std::wstring& title, HWND owner,
                                           HostWindowHandler handler) {
  return Create(className, title, owner, (owner ? WS_POPUP : WS_OVERLAPPED) | WS_CAPTION | WS_VISIBLE,
                {std::move(handler), {}}, PlaceOf(false));
}

HWND CNativeHostWindows::Create(const std::wstring& className, const std::wstring& title, HWND parent, DWORD style,
                                SBehaviour behaviour, RECT place) {
  HWND created = nullptr;
  m_thread.RunAndWait([&] {
    if (m_registered.insert(className).second) {
      WNDCLASSEX windowClass;
      windowClass.lpfnWndProc = HostWindowProcedure;
      windowClass.lpszClassName = className.c_str();
      RegisterClassEx(&windowClass);
    }
    created = CreateWindowEx(0, className.c_str(), title.c_str(), style, place.left, place.top,
                             place.right - place.left, place.bottom - place.top, parent, nullptr, nullptr, nullptr);
    if (created && (behaviour.handler || behaviour.painter)) {
      auto& stored = (*m_behaviours)[created] = std::make_unique<SBehaviour>(std::move(behaviour));
      SetWindowLongPtr(created, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(stored.get()));
    }
    if (created && parent) LayOutChildren(parent);
  });
  return created;
}

void CNativeHostWindows::ShowHostWindow(HWND window, bool visible) {
  m_thread.RunAndWait([&] { ShowWindow(window, visible ? SW_SHOW : SW_HIDE); });
}

void CNativeHostWindows::RetitleHostWindow(HWND window, const std::wstring& title) {
  m_thread.Post([window, title] { SetWindowText(window, title.c_str()); });
}

// Posted, never awaited: telling the window that loses the focus may need a thread that waits for the caller.
void CNativeHostWindows::FocusHostWindow(HWND window) {
  m_thread.Post([window] { SetFocus(window); });
}

CNativeHostWindows::SBehaviours::~SBehaviours() {
  for (const auto& [window, behaviour] : *this) SetWindowLongPtr(window, GWLP_USERDATA, 0);
}

void CNativeHostWindows::DestroyHostWindow(HWND window) {
  m_thread.Post([behaviours = m_behaviours, window] {
    DestroyWindow(window);
    behaviours->erase(window);
  });
}

void CNativeHostWindows::RepaintHostWindow(HWND window) {
  m_thread.Post([window] { InvalidateWithChildren(window); });
}

}  // namespace PowerPoint::detail
