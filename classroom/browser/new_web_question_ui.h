// The window of the subject tools that stay over everything: the question
// window's layout with one host that runs the local tool page in the
// browser's second off-screen slot. A page that asks to close has its host
// hidden and emptied, and the next tool loads the page anew. It follows the
// show's monitor when the displays change.
#pragma once

#include "app/services/routing_services.h"
#include "app/services/show_services.h"
#include "classroom/browser/question_window.h"

class CNewWebQuestionUI : public CQuestionWindow, public INewWebQuestionUI, public INewWebQuestion {
 public:
  static CNewWebQuestionUI* GetInstance();

  void RunTool(const std::wstring& toolUrl, const std::wstring& option);
  void ExecuteJS(const std::wstring& script);
  void ShowBrowser();
  void HideBrowser();
  void ResetHost(HWND window);
  // The window while it shows a tool; `active` is set then and left alone otherwise.
  HWND IsActiveWindow(bool& active) const;

  void Refresh() override { CBrowserToolWindow::Refresh(); }
  void HideWindow() override { HideBrowser(); }
  void HideBrowserView() override { HideBrowser(); }
  void RunWebQuestionTool(const std::wstring& url, const std::wstring& option) override;
  void HideBrowserWindow(HWND page) override { ResetHost(page); }

 protected:
  bool ReplacesExistingWindow() const override { return true; }
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  CNewWebQuestionUI();
};
