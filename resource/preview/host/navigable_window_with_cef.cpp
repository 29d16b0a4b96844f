/*
 * Turns keys, the left button, mouse moves and the wheel into events that the current content can
 * subscribe to. Keys in the route table are always consumed, while pointer input is routed only if
 * TakesPointer allows it. Whatever is not consumed goes on to the base window.
 */
#include "resource/preview/host/navigable_window_with_cef.h"

#include <cstdint>

#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"

namespace {

// Names the event by member pointer, so one static table serves every window instance.
struct SKeyRoute {
  WPARAM key;
  DuiLib::CEventSource CNavigableWindowWithCef::*source;
  LRESULT result;
};

const SKeyRoute kKeyRoutes[] = {
    {VK_ESCAPE, &CNavigableWindowWithCef::OnEscape, 1}, {VK_LEFT, &CNavigableWindowWithCef::OnPrevious, 0},
    {VK_UP, &CNavigableWindowWithCef::OnPrevious, 0},   {VK_RIGHT, &CNavigableWindowWithCef::OnNext, 0},
    {VK_DOWN, &CNavigableWindowWithCef::OnNext, 0},
};

}  // namespace

// An event without subscribers is skipped, not called.
void FireWhenHeard(DuiLib::CEventSource& source, void* argument) {
  if (!source.IsEmpty()) source(argument);
}

bool CNavigableWindowWithCef::RouteKey(WPARAM key, LRESULT& result) {
  for (const SKeyRoute& route : kKeyRoutes) {
    if (route.key != key) continue;
    FireWhenHeard(this->*route.source);
    // Runs after the Escape subscribers, and even when there are none.
    if (key == VK_ESCAPE) AfterEscape();
    result = route.result;
    return true;
  }
  return false;
}

void CNavigableWindowWithCef::RoutePointer(UINT message, LPARAM lParam) {
  // The halves are signed: 0xFFF6 must become -10, not 65526, for a point left of or above the
  // window. The array lives only for this call, so handlers must copy what they keep.
  int32_t point[2] = {static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
  if (message == WM_MOUSEMOVE) FireWhenHeard(OnMouseMove, point);
  if (message == WM_LBUTTONDOWN) FireWhenHeard(OnMouseDown, point);
  if (message == WM_LBUTTONUP) FireWhenHeard(OnMouseUp);
}

LRESULT CNavigableWindowWithCef::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  switch (message) {
    case WM_KEYDOWN:
      if (RouteKey(wParam, result)) return result;
      break;
    case WM_SYSKEYDOWN:
      // Swallows Alt+F4, so it does not close the window.
      if (wParam == VK_F4) return 0;
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      if (TakesPointer()) RoutePointer(message, lParam);
      break;
    case WM_MOUSEWHEEL:
      if (!TakesPointer()) break;
      // Turning the wheel forward gives a positive delta and means previous; anything else means
      // next. The message ends here, unlike the button and move messages, which also reach the
      // base.
      FireWhenHeard(static_cast<int16_t>(HIWORD(wParam)) > 0 ? OnPrevious : OnNext);
      return 0;
    default:
      break;
  }
  return CBaseWindowWithCef::HandleMessage(message, wParam, lParam);
}
