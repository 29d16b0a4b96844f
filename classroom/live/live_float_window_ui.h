// The live classroom's small floating window near the main window's lower
// right corner, left of the side pane, with one button that opens the live
// dialog. One for the whole run, made on first use; hidden while the teacher
// has left the room (1041) and shown again when the frame starts the room's
// course sync (1042). The frame places it at each size and move and tells it
// the side pane's width then. UI thread only.
#pragma once

#include "app/services/frame_followers.h"
#include "core/events/event_delegate.h"
#include "platform/dui/window_impl_base.h"

class CLiveFloatWindowUI : public DuiLib::WindowImplBase, public ILiveFloatWindowUI {
 public:
  static constexpr int kRightMargin = 20;
  static constexpr int kBottomMargin = 50;

  static CLiveFloatWindowUI* GetInstance();
  ~CLiveFloatWindowUI() override;

  // Makes the window, hidden, owned by `owner`, unless it exists.
  void Show(HWND owner);
  void Place(int sidePaneWidth) override;
  bool IsHiddenByLeaving() const { return m_bHidden; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"LiveFloatWindow"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Live\\LiveFloatWindow.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  CLiveFloatWindowUI();
  bool OnLiveHidden(SEventRecord* record);
  bool OnLiveShown(SEventRecord* record);

  bool m_bHidden = false;
  int m_sidePaneWidth = 0;
};
