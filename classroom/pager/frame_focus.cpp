#include "classroom/pager/frame_focus.h"

#include "core/events/event_bus.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

void FocusMainFrame() {
  HWND frame = CEventBus::GetInstance()->MainWindow();
  if (frame == nullptr || !::IsWindow(frame)) return;
  ::SetForegroundWindow(frame);
  ::SetFocus(frame);
}
