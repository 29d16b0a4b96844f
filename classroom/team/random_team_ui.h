// The random team picker over the slide show: a borderless window covering the
// show that holds the drawing dialog (one team, two teams side by side, or many
// teams with a left bar), the praise message and the compact result panel; the
// settings dialog is a second window it owns. A drawing shuffles the tiles every
// 50 ms until the teams are fixed (3000 ms for one or two teams, one team a
// second for more), or until the teacher taps the team area.
//
// One instance, made on first use and deleted with its window. UI thread only:
// the animation runs on control timers of the window (IControlTimers), the
// roster comes from the class of the signed-in teacher, and the random numbers
// from the process source; tests hand in their own of all three.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "classroom/team/control_timers.h"
#include "classroom/team/team_captions.h"
#include "classroom/team/team_drawing.h"
#include "classroom/team/team_layout.h"
#include "platform/dui/window_impl_base.h"

namespace DuiLib {
class CContainerUI;
class CTileLayoutUI;
class CTabLayoutUI;
class CComboUI;
class CLabelUI;
}  // namespace DuiLib
class CRandomTeamItemUI;

struct SRosterStudent {
  std::wstring name;
  int sex = 0;
  std::wstring picture;
};

// What the picker draws on; each member left empty takes the program's own.
struct SRandomTeamDeps {
  std::function<bool(std::vector<SRosterStudent>&)> loadRoster;
  RandomSource random;
  IControlTimers* timers = nullptr;
  std::function<void(HWND owner, const std::wstring& content)> messageBox;
};

class CRandomTeamUI : public DuiLib::WindowImplBase {
 public:
  static constexpr UINT kTimerFrame = 1001;
  static constexpr UINT kTimerNextTeam = 1002;
  static constexpr UINT kTimerEnd = 1003;
  static constexpr UINT kTimerPraise = 1005;
  static constexpr UINT kTimerWalk = 1006;
  static constexpr UINT kMessageNoRoster = 1025;

  static CRandomTeamUI* GetInstance();
  static CRandomTeamUI* Existing();
  // Closes the settings dialog and the picker window.
  static void CloseBoth();
  // For pickers made from now on.
  static void SetDependencies(SRandomTeamDeps deps);

  // The tool bar column the picker keeps clear of (screen coordinates).
  void SetAnchorRect(const RECT& rect);
  void ShowFirstDialog();
  bool IsWindowInitialised() const { return m_windowInitialised; }

  bool LoadStudents();
  // A start from the settings dialog.
  void StartDrawing(const TeamDrawSettings& settings);
  void ShowBeginTeam();
  void DrawTeams();
  void FinishDrawing();
  void ShowResult();
  void MinimizeToPanel();
  void RestoreFromPanel();
  void ShowSettingDialog();
  // The shared message box over the show.
  void ReportToTeacher(const std::wstring& content);
  bool IsDrawingOrPanelVisible() const;

  const CTeamDrawing& Drawing() const { return m_drawing; }
  bool ResultShown() const { return m_resultShown; }
  const team_layout::STeamGrid& Grid() const { return m_grid; }
  const team_layout::SDrawingArea& Area() const { return m_area; }
  int PanelHeight() const { return m_panelHeight; }
  int PanelTeam() const { return m_panelTeam; }
  // The tiles of a team in the drawing dialog.
  std::vector<CRandomTeamItemUI*> TeamTiles(int team) const;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CRandomTeamUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ScreenTool\\RandomTeamBase.xml"; }
  void OnFinalMessage(HWND window) override;
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  LRESULT ResponseDefaultKeyEvent(WPARAM key) override;

 private:
  CRandomTeamUI();
  DuiLib::CControlUI* Find(const wchar_t* name) const;
  void BuildDrawingDialog();
  void LayoutSingleTeam();
  void LayoutTwoTeams();
  void LayoutMultiTeams();
  void SetCaption(bool finished, int progress);
  void RefreshTiles();
  void FillTeamTiles(DuiLib::CContainerUI* list, int team, bool yellow, bool rebuild);
  CRandomTeamItemUI* CreateTeamItem(DuiLib::CContainerUI* list, bool yellow);
  void ShowCaptains();
  void FillTeamCombo();
  void BuildPanel();
  void ShowResultLayout();
  void SetTeamAreaMouse(bool drawing);
  void SetLeftBarEntry(int team, team_captions::EntryLook look);
  bool OnBeginTeamEvent(void* param);
  bool OnTeamAreaEvent(void* param);
  bool OnFlowerTipEvent(void* param);
  void OnFlowerClick(DuiLib::CControlUI* sender);
  void OnLeftBarSelect(DuiLib::CControlUI* sender);
  void OnChooseTeam();
  void ShowPraise(int team);
  LRESULT OnButtonDown(LPARAM lParam, BOOL& handled);
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam, BOOL& handled);
  LRESULT OnTouch(WPARAM wParam, LPARAM lParam, BOOL& handled);
  DuiLib::CContainerUI* MultiTeamPage(int team) const;
  int TeamCount() const { return m_drawing.Settings().teamCount; }
  int Members() const { return m_drawing.Settings().membersPerTeam; }

  static CRandomTeamUI* s_instance;
  SRandomTeamDeps m_deps;
  CTeamDrawing m_drawing;
  team_layout::SDrawingArea m_area;
  team_layout::STeamGrid m_grid;
  bool m_rebuildTiles = false;
  bool m_windowInitialised = false;
  bool m_resultShown = false;
  bool m_dialogNotBuilt = true;
  bool m_anchorAtLeft = false;
  int m_anchorTop = 0;
  int m_anchorWidth = 0;
  int m_walkIndex = 0;
  int m_panelTeam = 0;
  int m_panelHeight = 0;
  POINT m_lastPoint{};
  RECT m_dragBounds{};
  bool m_dragging = false;
  RECT m_screen{};
  struct STouch {
    DuiLib::CContainerUI* list = nullptr;
    POINT point{};
  };
  std::map<DWORD, STouch> m_touches;
};
