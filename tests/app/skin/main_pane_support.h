// A frame with the side panel docked as the main frame docks it, and a
// recording stand-in for the windows and services the panel reaches above it.
#pragma once

#include <utility>
#include <vector>

#include "app/skin/main_pane.h"
#include "app/skin/side_panel_services.h"
#include "platform/dui/window_wnd.h"
#include "platform/mfc/frame_wnd_ex.h"
#include "platform/mfc/rect.h"

namespace orva::test {

// A hosted window that notes every message it sees before passing it on.
class CRecordingPanelWindow : public DuiLib::CWindowWnd {
 public:
  std::vector<std::pair<UINT, WPARAM>> seen;
  int Count(UINT message, WPARAM wParam) const {
    int count = 0;
    for (const auto& entry : seen) count += entry.first == message && entry.second == wParam;
    return count;
  }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"RecordingPanel"; }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    seen.emplace_back(message, wParam);
    return CWindowWnd::HandleMessage(message, wParam, lParam);
  }
};

struct SGuideAsk {
  HWND frame;
  int mode;
  RECT rect;
  bool prepare;
};

class CRecordingServices : public ISidePanelServices {
 public:
  CRecordingPanelWindow listBar, groupExplorer, itemExplorer;
  bool withoutGroupExplorer = false;
  HWND listBarFrame = nullptr;
  std::vector<int> loginLayouts;
  int updateChecks = 0;
  bool guideOpen = false;
  std::vector<SGuideAsk> guideAsks;
  int iconRestores = 0;

  DuiLib::CWindowWnd* ListBar(HWND frame) override {
    listBarFrame = frame;
    return &listBar;
  }
  DuiLib::CWindowWnd* GroupExplorer() override { return withoutGroupExplorer ? nullptr : &groupExplorer; }
  DuiLib::CWindowWnd* ItemExplorer() override { return &itemExplorer; }
  void ShowLoginLayout(int layout) override { loginLayouts.push_back(layout); }
  void CheckForUpdate() override { ++updateChecks; }
  bool IsGuideWindowOpen() override { return guideOpen; }
  void ShowGuideWindow(HWND frame, int mode, const RECT& rect, bool prepare) override {
    guideAsks.push_back(SGuideAsk{frame, mode, rect, prepare});
  }
  void RestoreFrameIcons() override { ++iconRestores; }
};

// Docks the pane as the main frame does; notes the update window and close asks it gets.
class CPaneFrame : public CFrameWndEx {
 public:
  CMainPane pane;
  std::vector<std::pair<WPARAM, LPARAM>> updateWindowAsks;
  int closeAsks = 0;  // SC_CLOSE, kept from closing as the main frame asks first

  bool Open() {
    return CreateEx(0, nullptr, L"Pane frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 1280, 800}, nullptr, 0) !=
           FALSE;
  }

 protected:
  int OnCreate(CREATESTRUCT* create) {
    if (CFrameWndEx::OnCreate(create) == -1) return -1;
    if (!pane.Create(L"", this, CRect(0, 0, 100, 600), FALSE, 1000, 0x56004100, 0x20, 0xF)) return -1;
    pane.EnableDocking(CBRS_ALIGN_RIGHT);
    EnableDocking(CBRS_ALIGN_RIGHT);
    DockPane(&pane);
    return 0;
  }
  LRESULT OnShowUpdateWindow(WPARAM wParam, LPARAM lParam) {
    updateWindowAsks.emplace_back(wParam, lParam);
    return 0;
  }
  void OnSysCommand(UINT command, LPARAM lParam) {
    if ((command & 0xFFF0) == SC_CLOSE) {
      ++closeAsks;
      return;
    }
    CFrameWndEx::OnSysCommand(command, lParam);
  }
  void PostNcDestroy() override {}  // the test owns the object
  DECLARE_MESSAGE_MAP()
};

}  // namespace orva::test
