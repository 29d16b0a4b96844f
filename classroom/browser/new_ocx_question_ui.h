// The window of the questions placed on slides (shapes tagged "[CEF]"): one
// host over the question's rectangle of the show, showing the local player's
// page of the question's folder. It is made hidden on the show's monitor and
// shows when a question is put in it; its close also stops the local page
// server the question ran on.
#pragma once

#include "app/services/routing_services.h"
#include "app/services/show_services.h"
#include "classroom/browser/question_window.h"

class CNewOcxQuestionUI : public CQuestionWindow, public INewOcxQuestionUI, public INewOcxQuestion {
 public:
  static CNewOcxQuestionUI* GetInstance();

  void ShowQuestion(const std::wstring& folder, int x, int y, int width, int height) override;
  void ResetPage() override;

  void CreateOnMonitor() override { CBrowserToolWindow::CreateOnMonitor(); }
  void Refresh() override { CBrowserToolWindow::Refresh(); }
  void RecreateOnShowMonitor() override;

 protected:
  bool StaysHiddenWhenMade() const override { return true; }

 private:
  CNewOcxQuestionUI();
};
