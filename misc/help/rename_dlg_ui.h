// The modal rename dialog: the teacher types a new name for a resource over
// the main window, with the current one filled in. "btnOK" accepts only a
// sound name (else a toast says why and the dialog stays); the dialog ends
// with 1 for a new, different name and 2 when cancelled (button, Escape,
// close) or unchanged. Return does not accept it by itself. The caller does
// the renaming. UI thread only.
#pragma once

#include <string>

#include "app/services/explorer_neighbours.h"
#include "platform/dui/window_impl_base.h"

class CRenameDlgUI : public DuiLib::WindowImplBase {
 public:
  static constexpr UINT kAccepted = 1;
  static constexpr UINT kCancelled = 2;

  void SetOriginalName(const std::wstring& name);
  void MoveOverMainWindow();
  std::wstring GetNewName() const { return m_newName; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"RenameDlgUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Commom\\RenameDlg.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT ResponseDefaultKeyEvent(WPARAM key) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  void Accept();

  std::wstring m_currentName;
  std::wstring m_newName;
  DuiLib::CControlUI* m_edit = nullptr;
};

// The explorers' rename seam: the dialog over `owner`, run modally.
class CRenameDialogService : public IRenameDialog {
 public:
  bool AskNewName(HWND owner, std::wstring& name) override;
};
