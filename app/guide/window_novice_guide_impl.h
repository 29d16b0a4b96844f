// The base of the windows the novice guide walks through: the guide hears of
// the window once its skin made its root, of every show and hide, and of its
// last message, all by the window's class name, which is the task's key in
// the guide files. The window sends guide events for its own task with
// StartGuide. A subclass that replaces OnFinalMessage calls
// ReportGuidedWindowGone itself before it deletes the window object.
#pragma once

#include "platform/dui/window_impl_base.h"

class WindowNoviceGuideImpl : public DuiLib::WindowImplBase {
 public:
  virtual void StartGuide(int kind, DuiLib::CControlUI* container = nullptr);

 protected:
  LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND window) override;
  void ReportGuidedWindowGone();
};
