// The program's one school message box: modal, it tells the teacher the
// state of the school-library authorisation (modes 0 to 3) or takes a remark
// and sends an application for one (mode 4). Its window is built anew from
// the skin for each showing; Alt+F4 does not close it. The object lives until
// the program ends, so an application's answer always finds it. UI thread only.
#pragma once

#include <string>

#include "app/controls/wnd_shadow.h"
#include "platform/dui/window_impl_base.h"

inline constexpr int kSelectSchoolBoxBusy = -1;
// Asks the main frame to show the box again in mode 4 (wParam 4).
inline constexpr UINT kSelectSchoolBoxMessage = 11023;
inline constexpr wchar_t kCurrentSchoolPrefix[] = L"当前学校：";

class CSelectSchoolMsgBoxUI : public DuiLib::WindowImplBase {
 public:
  static CSelectSchoolMsgBoxUI* GetInstance();
  void SetMode(int mode);
  int ShowBox(HWND owner, const std::wstring& text, int mode);
  int Mode() const { return m_mode; }
  bool OnApplicationAnswer(void* reply);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"SelectSchoolMsgBox"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\SelectSchoolMsgBoxUI.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  CSelectSchoolMsgBoxUI() = default;
  void CloseBox(DuiLib::TNotifyUI&);
  void Apply(DuiLib::TNotifyUI&);
  void Send(DuiLib::TNotifyUI&);
  void Show(const wchar_t* name, bool shown);

  int m_mode = 0;
  CWndShadow m_shadow;
};

// The modal result; -1 while the box is showing, 0 when it cannot be made.
int ShowSelectSchoolMsgBox(HWND owner, const std::wstring& text, int mode);
