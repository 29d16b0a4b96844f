// A toolkit window over a skin of the test's own that builds the program's
// controls by their element names, as the program's windows do.
#pragma once

#include <string>

#include "app/controls/control_factory.h"
#include "platform/dui/window_impl_base.h"

namespace orva::test {

class CProgramWindow : public DuiLib::WindowImplBase {
 public:
  explicit CProgramWindow(std::wstring skin) : m_skin(std::move(skin)) {}
  HWND Open(int width, int height) {
    return Create(nullptr, L"ProgramControls", DuiLib::UI_WNDSTYLE_DIALOG, 0, 0, 0, width, height);
  }
  DuiLib::CControlUI* Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }
  std::vector<DuiLib::TNotifyUI> notices;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaProgramControlsWindow"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return m_skin.c_str(); }
  void Notify(DuiLib::TNotifyUI& msg) override { notices.push_back(msg); }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override { return CreateProgramControl(name); }

 private:
  std::wstring m_skin;
};

}  // namespace orva::test
