// The random team picker's settings dialog: the number of teams and the members
// per team on two number wheels (mouse wheel, arrow keys, drag, touch), the
// captain option, boys and girls drawn alike or apart with the split per team,
// and the start button that checks the class is large enough. One instance,
// owned by the picker window, which creates, places and closes it. UI thread only.
#pragma once

#include <map>

#include "classroom/team/team_drawing.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/window_impl_base.h"

namespace DuiLib {
class COptionUI;
}

class CRandTeamFirstDialogUI : public DuiLib::WindowImplBase {
 public:
  static CRandTeamFirstDialogUI* GetInstance();
  static CRandTeamFirstDialogUI* Existing();

  void SetStudentCount(int count) { m_studentCount = count; }
  void EnableStart(bool enable);
  int Height() const { return m_height; }
  int TeamCount() const { return m_count.value; }
  int MembersPerTeam() const { return m_members.value; }
  int BoysPerTeam() const { return m_boysPerTeam; }
  int GirlsPerTeam() const { return m_girlsPerTeam; }
  int CountWheelY() const { return m_count.y; }
  int MemberWheelY() const { return m_members.y; }
  // What a start hands to the picker.
  TeamDrawSettings Settings() const;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CRandomTeamFirstDialogUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ScreenTool\\RandomTeamFirstDialog.xml"; }
  void OnFinalMessage(HWND window) override;
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT ResponseDefaultKeyEvent(WPARAM key) override;

 private:
  // A vertical list of 24 labels, 19, 20, 1 … 20, 1, 2: position y = 56 × value
  // shows the value in the middle of the three visible labels.
  struct SNumberWheel {
    DuiLib::CContainerUI* list = nullptr;
    int y = 0;
    int value = 1;
    bool firstScroll = true;
    bool mouseOver = false;
    bool captured = false;
    POINT dragPoint{};
  };

  CRandTeamFirstDialogUI() = default;
  void FillNumberWheel(SNumberWheel& wheel);
  void ScrollWheel(SNumberWheel& wheel, int y);
  void StepWheel(SNumberWheel& wheel, bool down);
  void DragWheelTo(SNumberWheel& wheel, POINT point);
  void SnapWheel(SNumberWheel& wheel);
  SNumberWheel* WheelAt(POINT point);
  void MembersChanged();
  LRESULT OnMouseWheel(WPARAM wParam, BOOL& handled);
  LRESULT OnKeyDown(WPARAM key, BOOL& handled);
  LRESULT OnButtonDown(LPARAM lParam, BOOL& handled);
  LRESULT OnTouch(WPARAM wParam, LPARAM lParam, BOOL& handled);
  void Expand();
  void Collapse();
  void SetHeight(int height);
  void OnNoSexChanged();
  void OnRatioClick(bool boys);
  void OnStartTeam();
  void OnCloseClick();
  bool NoSexSelected() const;

  static CRandTeamFirstDialogUI* s_instance;
  bool m_captain = true;
  bool m_noSex = true;
  int m_studentCount = 0;
  int m_membersAtLastSplit = 0;
  int m_boysPerTeam = 0;
  int m_girlsPerTeam = 0;
  int m_height = 594;
  SNumberWheel m_count;
  SNumberWheel m_members;
  std::map<DWORD, SNumberWheel*> m_touches;
  DuiLib::CControlUI* m_dialog = nullptr;
  DuiLib::COptionUI* m_captainOption = nullptr;
  DuiLib::COptionUI* m_noSexOption = nullptr;
  DuiLib::CControlUI* m_showLayout = nullptr;
  DuiLib::CControlUI* m_hideLayout = nullptr;
  DuiLib::CControlUI* m_ratioLayout = nullptr;
  DuiLib::CControlUI* m_noSexLayout = nullptr;
  DuiLib::CControlUI* m_boyButton = nullptr;
  DuiLib::CControlUI* m_girlButton = nullptr;
  DuiLib::CControlUI* m_startButton = nullptr;
};
