// The preview dialog's full-screen window: the current page's picture over
// the whole monitor on a plain background. Courseware pages are drawn 800 x
// 560 at the centre (with scroll bars on a screen narrower than that);
// pictures are fitted into the screen, never enlarged, and one that cannot
// be read shows the 90 x 70 error picture. Its buttons and the arrow keys
// page the owner dialog, which pushes each new picture back here.
//
// One window at a time, owned by the dialog's window, so it closes before
// the dialog. It reaches its owner dialog only while that dialog lives: the
// dialog's destructor makes the window forget it. UI thread only.
#pragma once

#include <string>

#include "platform/dui/window_impl_base.h"

namespace DuiLib {
class CContainerUI;
}
class CGifAnimUI;
class CPreviewDlgUI;

class CPreviewFullUI : public DuiLib::WindowImplBase {
 public:
  // Makes the window when there is none (owned by ownerWindow), or updates
  // the open one (ownerWindow null); the picture follows the dialog's kind.
  static CPreviewFullUI* ShowFullScreen(CPreviewDlgUI* owner, HWND ownerWindow, int kind, const std::wstring& path,
                                        bool loaded);
  // The open window, or null.
  static CPreviewFullUI* Existing();
  // The dialog goes: the window no longer calls into it.
  static void ForgetOwner(const CPreviewDlgUI* owner);

  void ShowImage(const std::wstring& path, bool loaded, int kind);
  void FitImage(const std::wstring& path);
  // What the tests read: where the picture or the error picture is drawn.
  RECT PicturePlace() const;
  bool ShowsError() const;
  bool ShowsLoading() const;
  bool Scrolls() const { return m_scrolls; }
  int ScreenWidth() const { return m_screenWidth; }
  int ScreenHeight() const { return m_screenHeight; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"AboutDialog"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Preview\\PreviewFullScreen.xml"; }
  void InitWindow() override;
  void OnShown() override;
  void OnFinalMessage(HWND window) override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;
  LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT ResponseDefaultKeyEvent(WPARAM key) override;

 private:
  CPreviewFullUI() = default;
  ~CPreviewFullUI() override;

  void Place(DuiLib::CControlUI* control, int left, int top, int width, int height);
  void Relayout();

  CPreviewDlgUI* m_owner = nullptr;
  DuiLib::CControlUI* m_root = nullptr;
  DuiLib::CControlUI* m_loadingLayout = nullptr;
  CGifAnimUI* m_loading = nullptr;
  DuiLib::CContainerUI* m_middle = nullptr;
  DuiLib::CControlUI* m_big = nullptr;
  DuiLib::CControlUI* m_bigError = nullptr;
  DuiLib::CControlUI* m_close = nullptr;
  int m_screenWidth = 0;
  int m_screenHeight = 0;
  int m_kind = 0;
  bool m_scrolls = false;
};
