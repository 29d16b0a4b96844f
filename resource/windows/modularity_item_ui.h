// One row of the module download window: the module's display name, its
// progress (0 to 100), a tip text and a close button. The row is keyed by
// the module name. Its close button tells the close listeners (the download
// that added the row) and then the remove listeners (the window, which takes
// the row away); the removal runs on the next turn of the UI thread's loop,
// because the press that asks for it is still being delivered to the row's
// own button. UI thread only.
#pragma once

#include <string>

#include "platform/dui/delegate.h"
#include "platform/dui/horizontal_layout_ui.h"

namespace DuiLib {
class CProgressUI;
}

class CModularityItemUI : public DuiLib::CHorizontalLayoutUI {
 public:
  static constexpr const wchar_t* kClassName = L"ModularityItemUI";

  const wchar_t* GetClass() const override { return kClassName; }
  void* GetInterface(const wchar_t* name) override;
  void DoInit() override;

  std::wstring GetModuleName() const { return m_moduleName; }
  std::wstring GetDisplayName() const { return m_displayName; }
  void SetNames(const std::wstring& moduleName, const std::wstring& displayName);
  void SetTips(const std::wstring& tips);
  void SetProgress(int percent);
  int GetProgress() const;

  // Fired with a pointer to the module name (std::wstring).
  DuiLib::CEventSource& CloseSource() { return m_closeSource; }
  DuiLib::CEventSource& RemoveSource() { return m_removeSource; }

  bool OnItemClose(void* notification);

 private:
  DuiLib::CControlUI* m_name = nullptr;
  DuiLib::CProgressUI* m_progress = nullptr;
  DuiLib::CControlUI* m_tips = nullptr;
  DuiLib::CControlUI* m_close = nullptr;
  DuiLib::CEventSource m_closeSource;
  DuiLib::CEventSource m_removeSource;
  std::wstring m_moduleName;
  std::wstring m_displayName;
};
