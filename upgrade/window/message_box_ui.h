// The assistant's modal notice: a skinned pop-up with a title, a wrapping
// content text, an icon chosen by type (0 to 4; other types keep the skin's)
// and buttons msgboxbtn1, msgboxbtn2 ... captioned from one comma- or
// bar-separated text. A click on msgboxbtnN closes it with 49 + N; Alt+F4
// closes it with 0. Runs its own modal loop on the UI thread.
#pragma once

#include <string>
#include <vector>

#include "platform/dui/window_impl_base.h"

namespace DuiLib {
class CLabelUI;
}

// The captions of the buttons, in order (see the rules in the source).
std::vector<std::wstring> SplitCaptions(const std::wstring& captions);
// The background image of the icon for a type; empty for other types.
std::wstring IconImageOfType(int type);

class CMessageBoxUI : public DuiLib::WindowImplBase {
 public:
  int ShowModalBox(HWND owner, const wchar_t* content, const wchar_t* title, const wchar_t* captions, int type);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"MessageBox"; }
  void InitWindow() override;
  DuiLib::CDuiString GetSkinFolder() override { return L"resource\\Skins\\"; }
  DuiLib::CDuiString GetSkinFile() override { return L"MessageBox\\MessageBox.xml"; }
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  void SetCaptions(const wchar_t* captions);

  DuiLib::CControlUI* m_pBox = nullptr;
  DuiLib::CLabelUI* m_pTitle = nullptr;
  DuiLib::CLabelUI* m_pContent = nullptr;
  DuiLib::CControlUI* m_pIcon = nullptr;
  int m_result = 0;
};

int ShowUpgradeMessageBox(HWND owner, const wchar_t* content, const wchar_t* title, const wchar_t* captions, int type);
