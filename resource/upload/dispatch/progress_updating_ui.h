// CProgressUpdatingUI: the mask over the main window while the update
// assistant hands the tablet app to the classroom's tablets. Start-up shows it
// when a hand-out is under way; each second it reads the assistant's counts
// through the tablet-app updater, shows how many tablets have the app, are
// still served or failed, and closes itself once no tablet is served any more
// (or the teacher clicks "exit"). The program keeps the object until it exits;
// nothing shows the window again. UI thread only.
#pragma once

#include "app/services/progress_updating_ui.h"
#include "platform/dui/window_impl_base.h"

namespace DuiLib {
class CProgressUI;
}

// The share of tablets done, in whole percent (truncated); -1 when there are no tablets.
int DispatchPosition(int succeeded, int failed, int dispatching);

class CProgressUpdatingUI : public DuiLib::WindowImplBase, public IProgressUpdatingUI {
 public:
  static constexpr UINT_PTR kDispatchTimer = 12;
  static constexpr UINT kDispatchMs = 1000;

  // Covers the main window when the window is first made, then (re)starts the poll and shows or hides it.
  void ShowWindow(bool show = true, bool takeFocus = true);
  void Show() override { ShowWindow(true, true); }
  void ShowDispatchProgress(int succeeded, int dispatching, int failed, int position);
  // One poll of the assistant, as the timer runs it.
  void PollDispatch();

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CProgressUpdatingUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ProgressMasker\\update.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  bool OnDispatchTimer(void* event);
  void SetCountText(const wchar_t* label, int prefixText, int count);

  DuiLib::CControlUI* m_saving = nullptr;
  DuiLib::CProgressUI* m_progress = nullptr;
};
