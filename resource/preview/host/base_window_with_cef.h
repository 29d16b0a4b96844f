// A toolkit window that carries one browser host: a child window of its own
// registered class that the embedded browser draws its page into, and by
// whose handle the browser library knows the page. Five long-lived windows
// derive from it; the previews put their own content into the window's
// "MainContainer", load pages into its browser and show or hide it, and mark
// what they put there with a content tag that other code reads to learn
// whether its preview is the one on show.
//
// The windows are made hidden with the main frame and live until the process
// ends. The page may ask its host, by copy-data, to close the window (7, as
// Escape would) or to lay the page out again (30005). UI thread only.
#pragma once

#include <string>

#include "platform/dui/window_impl_base.h"

namespace DuiLib {
class CContainerUI;
}

class CBaseWindowWithCef : public DuiLib::WindowImplBase {
 public:
  static constexpr ULONG_PTR kCloseRequest = 7;
  static constexpr ULONG_PTR kLayoutRequest = 30005;

  int GetContentTag() const { return m_contentTag; }
  void SetContentTag(int tag) { m_contentTag = tag; }
  // Where the page lies inside the window, beyond the window's own margin.
  void SetBrowserInsets(int left, int top, int right, int bottom) { m_insets = {left, top, right, bottom}; }
  HWND GetHostWindow() const { return m_host; }
  bool IsPopupHost() const { return m_popupHost; }

  // Registers the host window class; registering a class twice fails harmlessly.
  void RegisterHostClass(HINSTANCE instance);
  // Replaces what the main container holds by content and places the window.
  void SetContent(DuiLib::CControlUI* content);
  // Shows url in the host's browser (an empty url keeps the page it has), then shows and sizes the browser.
  void LoadUrl(const std::wstring& url);
  // As LoadUrl, running script once the new page loaded, or at once when the page only changed its address.
  void LoadUrlAndRunScript(const std::wstring& url, const std::wstring& script);
  void SaveSubjectTool();
  void HideBrowser();
  // 0 and nothing done when the window is hidden.
  LRESULT HideWindow();
  void ShowAndFocus();
  // Shows the host unless the main frame is minimised.
  void ShowHost();

  virtual void PlaceOverFrame(bool show) = 0;
  virtual void FitBrowser(bool apply, const RECT& client) = 0;

 protected:
  CBaseWindowWithCef(const wchar_t* windowClass, const wchar_t* hostClass, const wchar_t* skinFile);

  const wchar_t* GetWindowClassName() const override { return m_windowClass.c_str(); }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return m_skinFile.c_str(); }
  void InitWindow() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void SetPopupHost(bool popup) { m_popupHost = popup; }
  const RECT& Insets() const { return m_insets; }

  // The application's main window, the main frame; null before it exists.
  static HWND MainFrame();
  static RECT MainFrameRect();

 private:
  static LRESULT CefHostWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Navigates; true when a new page was made (a script must then wait for its load).
  bool Navigate(const std::wstring& url);
  void ShowAndSizeBrowser();

  int m_contentTag = 0;
  std::wstring m_windowClass;
  std::wstring m_hostClass;
  std::wstring m_skinFile;
  HWND m_host = nullptr;
  RECT m_insets{};
  bool m_popupHost = false;
  HINSTANCE m_instance = nullptr;
  DuiLib::CContainerUI* m_mainContainer = nullptr;
};
