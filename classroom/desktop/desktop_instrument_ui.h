// The desktop tool bar: while a show runs, the teacher steps out to the
// desktop without ending it. The show's tool bar hides, the desktop is shown,
// and this transparent window over the show's monitor offers a tool column at
// the left or right edge (pointer, pen, eraser, screen push, screen cut and
// the way back) over a drawing view. One at a time, owned by the show's tool
// bar; it deletes itself when its window is gone, and a showing of the desktop
// that the way back did not end ends with it. UI thread only.
#pragma once

#include "platform/dui/window_impl_base.h"

namespace DuiLib {
class CListUI;
}
class CPanelViewUI;
class CSliderTabLayoutUI;

class CDesktopInstrumentUI : public DuiLib::WindowImplBase {
 public:
  static constexpr uint32_t kPenColor = 0x3643F9;
  static constexpr int kItems = 6;

  // The open bar, null before InitWindow and after its last message.
  static CDesktopInstrumentUI* Current();
  // Opens the bar over the show (a new one unless one is open); without the show's tool bar, only tells the plug-in.
  static void Open();

  void Show();
  // Back to the show: the show's tool bar again, and this window closes.
  void SetPlayMode();
  CPanelViewUI* DrawingView() const { return m_pDrawingView; }
  DuiLib::CListUI* LeftList() const { return m_pLeftList; }
  DuiLib::CListUI* RightList() const { return m_pRightList; }

 protected:
  CDesktopInstrumentUI();
  ~CDesktopInstrumentUI() override;
  const wchar_t* GetWindowClassName() const override { return L"CDesktopInstrumentUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"DesktopInstrument\\DesktopInstrument.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  void OnFinalMessage(HWND window) override;

 private:
  void BuildItems(DuiLib::CListUI* list, DuiLib::CListUI* mirror);
  void MoveColumn(bool toLeft);
  void Fold(bool expand);
  bool OnSlideStart(void* slider);
  bool OnSlideEnd(void* slider);
  void EnableFoldButtons(CSliderTabLayoutUI* slider, bool enabled);
  void EndDesktopShowing();

  CPanelViewUI* m_pDrawingView = nullptr;
  // Whether the panel's layout took the drawing view, and with it the view's deletion.
  bool m_drawingViewPlaced = false;
  DuiLib::CListUI* m_pLeftList = nullptr;
  DuiLib::CListUI* m_pRightList = nullptr;
  CSliderTabLayoutUI* m_pLeftSlider = nullptr;
  CSliderTabLayoutUI* m_pRightSlider = nullptr;
  int m_nBuildIndex = 0;
  // Whether this bar had the desktop shown and has not ended the showing yet.
  bool m_bDesktopShown = false;
};
