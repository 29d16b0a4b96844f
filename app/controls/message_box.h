// The program's own modal question boxes. CMessageBoxUI asks with up to three
// captioned buttons and a type icon; CMessageBoxUIEx2 adds a remembered check
// box ([config] UploadLast) and dims its owner while it is open. Each is one
// object per process whose window is made on showing and destroyed on
// closing, so every showing starts from its skin. A showing runs a nested
// loop and returns the close code: 49 + n for button n, 0 for the close
// button and for Escape, the stored result for Alt+F4, and -1 when a box of
// its kind is already open; Return chooses the first button. UI thread only.
#pragma once

#include "app/controls/wnd_shadow.h"
#include "platform/dui/window_impl_base.h"

inline constexpr UINT kMessageBoxAlreadyOpen = static_cast<UINT>(-1);

// The behaviour the boxes share: their named controls, their result, and
// Alt+F4 closing with it.
class CMessageBoxWindow : public DuiLib::WindowImplBase {
 public:
  int Result() const { return m_result; }

 protected:
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  // Return answers with the first button, as a click on it would; Escape, once released, as the close button.
  LRESULT ResponseDefaultKeyEvent(WPARAM key) override;
  void OnFinalMessage(HWND window) override;
  // What the close button does.
  virtual void Dismiss() { PostMessage(WM_CLOSE); }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;
  // Writes the result of a "msgboxbtn" click (or -1 when the sender is none).
  int ButtonClicked(DuiLib::TNotifyUI& msg);
  void CloseWithResult();
  void CenterOnScreen();

  int m_result = 0;

 private:
  // Only an Escape pressed in the box closes it: the release of one that opened the box over another window does not.
  bool m_bEscapePressed = false;
};

class CMessageBoxUI : public CMessageBoxWindow {
 public:
  static CMessageBoxUI* GetInstance();
  UINT Show(HWND owner, const wchar_t* content, const wchar_t* title, const wchar_t* buttons, int type,
            int closeResult, bool raiseIfOpen);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"MessageBox"; }
  DuiLib::CDuiString GetSkinFile() override { return L"MessageBox\\MessageBox.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  CMessageBoxUI() = default;
  void Layout(HWND owner, const wchar_t* content, const wchar_t* title, const wchar_t* buttons, int type);
};

class CMessageBoxUIEx2 : public CMessageBoxWindow {
 public:
  static CMessageBoxUIEx2* GetInstance();
  UINT Show(HWND owner, const wchar_t* content, const wchar_t* title, const wchar_t* buttons);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"MessageBox"; }
  DuiLib::CDuiString GetSkinFile() override { return L"MessageBox\\MessageBoxEx2.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  CMessageBoxUIEx2() = default;
  void Layout(HWND owner, const wchar_t* content, const wchar_t* title, const wchar_t* buttons);

  // Dims the owner around the box while it is open; the layer goes with each showing's window.
  CWndShadow m_shadow;
};

UINT ShowMessageBox(HWND owner, const wchar_t* content, const wchar_t* title, const wchar_t* buttons, int type,
                    int closeResult, bool raiseIfOpen);
UINT ShowMessageBoxEx2(HWND owner, const wchar_t* content, const wchar_t* title, const wchar_t* buttons);
