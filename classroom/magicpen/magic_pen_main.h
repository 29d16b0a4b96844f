// The magic pen: the teacher drags a rectangle over the show's monitor, the
// area under it is shown three times larger in a movable view over a dark
// backdrop, and closing the view ends the magic pen and gives the slide show
// the focus back. A phone drives the same steps through HandlePhoneOp; the
// phones are told when it opens, what was selected and when it closes.
//
// Three windows, all on the UI thread: this selection window (one per
// process, alive between uses, destroyed at close), the backdrop and the zoom
// view (made per selection, deleted at close). The selection window shows the
// monitor as it was when the pen opened, frozen, under the selection frame;
// what the teacher selects is cut from that picture, so only the show's
// monitor is ever read and nothing is drawn onto the screen. The cut goes to
// MagicPenTmp.bmp (PNG data) in the user's own temporary folder, written
// under another name and renamed, where the zoom view shows it from.
#pragma once

#include <mutex>
#include <string>

#include "app/services/magic_pen_tool.h"
#include "classroom/magicpen/magic_pen_geometry.h"
#include "platform/dui/window_impl_base.h"
#include "platform/gfx/gdi_types.h"

class CMagicPenScreenUI;

class CMagicPen_Main : public DuiLib::WindowImplBase, public IMagicPenTool {
 public:
  static CMagicPen_Main* GetInstance();
  // At exit: closes the pen and frees the instance.
  static void ReleaseInstance();

  void ShowMagicPen() override;
  void CloseMagicPen() override;
  void HandlePhoneOp(int op, int x, int y) override;
  bool IsOpen() override { return m_open; }
  HWND BackdropWindow() override { return m_backdrop; }
  HWND SelectionWindow() override { return GetHWND(); }
  int ControlState() override { return m_controlState; }
  void SetControlState(int state) override { m_controlState = state; }

  void BeginSelection(int x, int y);
  void UpdateSelection(int x, int y);
  void EndSelection(int x, int y);

  // The show's monitor, in screen pixels, as the pen measured it when it opened.
  const RECT& Monitor() const { return m_monitor; }
  static std::wstring CaptureFilePath();

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CMagicPen_Main"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"MagicPen\\MagicPen_Main.xml"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  void InitWindow() override;
  LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

 private:
  CMagicPen_Main();
  ~CMagicPen_Main() override;

  bool OnToolTipTimer(void* event);
  void MeasureMonitor();
  // The monitor as it shows now, with none of the pen's windows over it.
  bool CaptureMonitor();
  bool CutSelection(const SMagicPenSelection& selection);
  void SaveCapture();
  void ForgetCaptures();
  void ShowBackdrop(const SMagicPenSelection& selection);
  void DeleteBackdrop();
  void PushOpened();
  void PushSelection(const SMagicPenSelection& selection);
  void PushClosed();

  static std::mutex s_lock;
  static CMagicPen_Main* s_instance;

  bool m_selecting = false;
  HBITMAP m_screenCapture = nullptr;
  HBITMAP m_selectionCapture = nullptr;
  int m_startX = 0;
  int m_startY = 0;
  int m_currentX = 0;
  int m_currentY = 0;
  RECT m_monitor{};
  bool m_selectionDone = false;
  HWND m_backdrop = nullptr;
  DWORD m_shownTick = 0;
  int m_controlState = kMagicPenIdle;
  bool m_open = false;
  DuiLib::CControlUI* m_frame = nullptr;
  DuiLib::CControlUI* m_toolTip = nullptr;
  CMagicPenScreenUI* m_screen = nullptr;
};

// Installs the magic pen behind MagicPenToolSlot, for the tool bar and the
// phone commands; at exit the instance goes.
void InstallMagicPenTool();
void UninstallMagicPenTool();
