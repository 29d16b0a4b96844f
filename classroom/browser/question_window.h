// What the two question windows share: one host, a flag saying whether a page
// or tool was put in it, and a close that ends the host's page, the window and
// the local page server the questions and tools ran on.
#pragma once

#include "classroom/browser/browser_tool_window.h"

class CQuestionWindow : public CBrowserToolWindow {
 public:
  void Close() override;
  bool IsInUse() const { return m_inUse; }

 protected:
  using CBrowserToolWindow::CBrowserToolWindow;

  bool m_inUse = false;
};
