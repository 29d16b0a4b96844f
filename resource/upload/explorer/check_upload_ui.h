// The check window: a modal list of the files that cannot go to the cloud
// drive, one row each with its icon, kind and name, over a drop shadow on the
// main window. At most one exists; each request deletes the previous window
// and makes a new one. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "app/controls/wnd_shadow.h"
#include "platform/dui/window_impl_base.h"
#include "resource/card/skin/base_item_ui.h"

namespace DuiLib {
class CListUI;
}

// One refused file: the card root with its file's type.
class CCheckItemUI : public CBaseItemUI {
 public:
  const wchar_t* GetClass() const override { return L"CheckItemUI"; }
  void SetFileType(int type) { m_fileType = type; }
  int FileType() const { return m_fileType; }

 private:
  int m_fileType = 0;
};

class CCheckUploadUI : public DuiLib::WindowImplBase {
 public:
  static constexpr int kWidth = 504;
  static constexpr int kShortHeight = 352;
  static constexpr int kTallHeight = 470;

  // The window made last; null before the first.
  static CCheckUploadUI* Current();
  // Where the rows' icons go: "RHPIC" under the program folder.
  static std::wstring IconFolder();

  // Fills the window with the title and one row per path (the same path once, case ignored).
  void ShowFiles(const std::wstring& title, const std::vector<std::wstring>& paths);
  const std::vector<std::wstring>& Paths() const { return m_paths; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CheckUploadUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RHUpload\\CheckUploadFailed.xml"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  void FillList();
  void AddRow(DuiLib::CListUI& list, const std::wstring& path);

  std::vector<std::wstring> m_paths;
  CWndShadow m_shadow;
};

// Shows the check window modally with the title and the paths: its modal
// result, or -1 when the new window was visible at once after it was made.
int ShowCheckUploadWindow(const std::wstring& title, const std::vector<std::wstring>& paths);
