// A browser host window whose content pages and pans: the arrow keys and the
// wheel page it, Escape leaves it, and the mouse drives it while its own kind
// of content shows. What each key and pointer message raises is one table for
// the full preview and the super edit-state windows; Alt+F4 closes neither.
// Subscribers add their delegates to the event sources; a source fires only
// when it has one. The mouse-down and move sources pass a pointer to two
// 32-bit integers, x and y in the window; the others pass nothing.
// UI thread only.
#pragma once

#include "platform/dui/delegate.h"
#include "resource/preview/host/base_window_with_cef.h"

class CNavigableWindowWithCef : public CBaseWindowWithCef {
 public:
  DuiLib::CEventSource OnPrevious;
  DuiLib::CEventSource OnNext;
  DuiLib::CEventSource OnEscape;
  DuiLib::CEventSource OnMouseDown;
  DuiLib::CEventSource OnMouseUp;
  DuiLib::CEventSource OnMouseMove;

 protected:
  using CBaseWindowWithCef::CBaseWindowWithCef;

  // True while the content that takes the mouse and the wheel shows.
  virtual bool TakesPointer() const = 0;
  // After OnEscape fired.
  virtual void AfterEscape() {}
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool RouteKey(WPARAM key, LRESULT& result);
  void RoutePointer(UINT message, LPARAM lParam);
};

// Fires source when it has a delegate.
void FireWhenHeard(DuiLib::CEventSource& source, void* argument = nullptr);
