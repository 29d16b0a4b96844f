// One tile of a tool view: a container built from the view's item style
// ("tool_image", "tool_name", "subject_item" ...) bound to one catalogue
// model. Pointing at or clicking the name acts as on the item body. A
// model-less item ignores clicks and shows no icon or name; an icon-only item
// is an empty cell that keeps the grid square. Its visibility changes are
// fired to OnVisibleChanged (wParam 0 or 1) so the view can re-lay its grid.
// UI thread only.
#pragma once

#include <string>

#include "platform/dui/container_ui.h"
#include "platform/dui/delegate.h"

class CInstrumentView;

class CToolItemUI : public DuiLib::CContainerUI {
 public:
  const wchar_t* GetClass() const override { return L"ToolItemUI"; }
  void Init() override;
  void SetVisible(bool visible) override;

  void SetToolName(const wchar_t* name);
  // Falls back to the common icon when `path` names no file.
  void SetToolImage(const std::wstring& path);
  void UseSmallImage();
  void SetIconOnly();
  bool IsIconOnly() const { return m_bIconOnly; }
  // Starts the tool; `view` is the view that holds the item.
  virtual void Execute(CInstrumentView* view) { (void)view; }

  DuiLib::CEventSource OnVisibleChanged;

 protected:
  DuiLib::CControlUI* ToolName();
  DuiLib::CControlUI* ItemBody();
  // Shows the test mark when the tool is a test tool and the item shows a tool.
  void ShowTestMark(bool isTest);

  bool m_bIconOnly = false;

 private:
  bool ForwardNameEvent(void* event);
  DuiLib::CControlUI* m_pToolName = nullptr;
  DuiLib::CControlUI* m_pItemBody = nullptr;
};
