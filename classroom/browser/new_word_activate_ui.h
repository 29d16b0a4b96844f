// The word card's window, which also runs the subject tools that do not stay
// on top and shows web pages such as the homework comment page: a tool host
// running the local tool page in the browser's first off-screen slot, and a
// page host showing addresses in the third. Each host, and the window, is
// marked in use while it shows something; ShowAll and HideAll act on those.
// A page that asks to close has its host hidden, and it stays hidden at the
// next ShowAll.
#pragma once

#include "app/services/routing_services.h"
#include "app/services/show_services.h"
#include "classroom/browser/browser_tool_window.h"

class CNewWordActivateUI : public CBrowserToolWindow, public INewWordActivateUI, public INewWordActivate {
 public:
  static constexpr const wchar_t* kWordCardTool = L"ChineseWordCard";

  static CNewWordActivateUI* GetInstance();

  void RunTool(const std::wstring& toolUrl, const std::wstring& option);
  void ShowWordCard(const std::wstring& content);
  void ShowUrl(const std::wstring& address);
  void NotifyPageChange() override;
  void RunScriptCallback(const std::wstring& first, const std::wstring& second);
  // Runs the script in the tool host, when there is one.
  void ExecuteJS(const std::wstring& script);
  void HideHost(HWND window);
  void ShowAll();
  void HideAll();
  void Close() override;

  HWND GetPageHostWindow() const { return m_pageHost; }
  bool IsToolHostInUse() const { return m_toolHostInUse; }
  bool IsPageHostInUse() const { return m_pageHostInUse; }

  void Refresh() override { CBrowserToolWindow::Refresh(); }
  void RunWordCardTool(const std::wstring& url, const std::wstring& option) override;
  void ShowWordCardOnMonitor(HWND frame, const std::wstring& json) override;
  void HideBrowserWindow(HWND page) override { HideHost(page); }

 protected:
  std::vector<HWND> Hosts() const override { return {m_host, m_pageHost}; }
  void MakeHosts() override;
  bool AnswersRaiseRequest() const override { return true; }

 private:
  CNewWordActivateUI();
  void FocusAndRaise(HWND host);
  void ShowUsed(bool show);

  HWND m_pageHost = nullptr;
  bool m_toolHostInUse = false;
  bool m_pageHostInUse = false;
  bool m_windowInUse = false;
};
