/*
 * Runs the drawing view of the team picker: it lays out one, two or many teams, then timers redraw
 * the tiles until the result is shown. ShowBeginTeam builds the view when needed, prepares the
 * layout and delivers the first frame event itself. OnBeginTeamEvent carries the sequence from
 * there: frames redraw through DrawTeams and RefreshTiles, kTimerEnd finishes one or two teams,
 * and kTimerNextTeam fixes many teams one after another. Focus on the team area ends the drawing
 * early. A layout must run before the first frame, because it sets the m_grid that sizes the
 * tiles.
 */
#include "classroom/team/random_team_ui.h"

#include "classroom/team/rand_team_first_dialog_ui.h"
#include "classroom/team/random_team_controls.h"
#include "classroom/team/random_team_item_ui.h"
#include "classroom/team/team_captions.h"
#include "core/log/log.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/dui/tile_layout_ui.h"
#include "platform/dui/vertical_layout_ui.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

using random_team::As;
using random_team::LeftBarOption;
using random_team::Text;
using team_captions::EntryLook;

}  // namespace

// Clears m_dialogNotBuilt only at the very end, so a missing host or a skin that fails to build
// leaves the flag set and the next ShowBeginTeam tries again.
void CRandomTeamUI::BuildDrawingDialog() {
  auto* host = As<DuiLib::CContainerUI>(Find(L"beginTeam_dialog"), L"Container");
  if (host == nullptr) return;
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* content =
      builder.Create(L"ScreenTool\\RandTeamBeginTeam.xml", nullptr, this, &m_PaintManager, host);
  if (content == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"RandTeamBeginTeam.xml could not be built");
    return;
  }
  host->Add(content);
  if (DuiLib::CControlUI* begin = Find(L"BeginTeam")) {
    begin->OnEvent += DuiLib::MakeDelegate(this, &CRandomTeamUI::OnBeginTeamEvent);
  }
  for (const wchar_t* name : {L"singleTeam", L"twoTeam", L"mulRightWidth"}) {
    if (DuiLib::CControlUI* area = Find(name)) area->OnEvent += DuiLib::MakeDelegate(this, &CRandomTeamUI::OnTeamAreaEvent);
  }
  DuiLib::CControlUI* height = Find(L"BaseDialog_Height");
  DuiLib::CControlUI* width = Find(L"BaseDialog_Width");
  if (height != nullptr && width != nullptr) {
    width->SetFixedWidth(m_area.contentWidth);
    height->SetFixedHeight(m_area.contentHeight);
  }
  // The dialog itself takes the full area; from here on m_area means the room inside it for the
  // teams, so 1200 × 900 becomes 1140 × 749. A second run would subtract the margins twice, which
  // is why the method may succeed only once.
  m_area.contentWidth -= 60;
  m_area.contentHeight -= 151;
  m_dialogNotBuilt = false;
}

void CRandomTeamUI::ShowBeginTeam() {
  if (CRandTeamFirstDialogUI* dialog = CRandTeamFirstDialogUI::Existing()) ::ShowWindow(dialog->GetHWND(), SW_HIDE);
  if (DuiLib::CControlUI* host = Find(L"beginTeam_dialog")) host->SetVisible(true);
  // Must come before the layouts below: they find their controls in the built content and compute
  // the grid from the area that building has reduced.
  if (m_dialogNotBuilt) BuildDrawingDialog();
  for (const wchar_t* name : {L"btn_SinFlower", L"btn_leftFlower", L"btn_rightFlower"}) {
    if (DuiLib::CControlUI* flower = Find(name)) flower->SetEnabled(false);
  }
  auto show = [this](const wchar_t* name, bool visible) {
    if (DuiLib::CControlUI* control = Find(name)) control->SetVisible(visible);
  };
  DuiLib::CControlUI* begin = Find(L"BeginTeam");
  const team_layout::TeamShape shape = team_layout::ShapeOf(TeamCount());
  show(L"singleTeam", shape == team_layout::TeamShape::One);
  show(L"twoTeam", shape == team_layout::TeamShape::Two);
  show(L"mulTeam", shape == team_layout::TeamShape::Many);
  // One or two teams are drawn together and end after a single 3 second timer. With three or more,
  // each team gets its own second, and kTimerNextTeam re-arms itself until the last team is fixed.
  switch (shape) {
    case team_layout::TeamShape::One:
      LayoutSingleTeam();
      m_deps.timers->Set(begin, kTimerEnd, 3000);
      break;
    case team_layout::TeamShape::Two:
      show(L"text_lay", true);
      show(L"lightning_lay", true);
      LayoutTwoTeams();
      m_deps.timers->Set(begin, kTimerEnd, 3000);
      break;
    case team_layout::TeamShape::Many:
      LayoutMultiTeams();
      m_deps.timers->Set(begin, kTimerNextTeam, 1000);
      break;
  }
  for (const wchar_t* name : {L"btn_BeginTeam_setting", L"btn_BeginTeam_min"}) {
    if (DuiLib::CControlUI* button = Find(name)) button->SetEnabled(false);
  }
  SetCaption(false, 1);
  // A made-up timer event runs the first frame at once, so the view does not open with empty
  // lists. The handler also arms the 50 ms frame timer, which is why it is not set here.
  DuiLib::TEventUI frame;
  frame.Type = DuiLib::UIEVENT_TIMER;
  frame.pSender = begin;
  frame.wParam = kTimerFrame;
  OnBeginTeamEvent(&frame);
}

void CRandomTeamUI::LayoutSingleTeam() {
  if (auto* name = Find(L"lab_sinTeamName")) name->SetText(team_layout::TeamName(0, Text(211001)).c_str());
  // Only the grid is prepared here. The emptied list gets its tiles in the first frame, when
  // FillTeamTiles finds fewer tiles than members.
  m_grid = team_layout::TeamGrid(team_layout::TeamShape::One, m_area.contentWidth, m_area.contentHeight, Members());
  if (auto* list = As<DuiLib::CTileLayoutUI>(Find(L"sinPic_list"), L"TileLayout")) {
    list->RemoveAll();
    list->SetColumns(m_grid.columns);
    list->SetFixedHeight(m_grid.rows * m_grid.tileHeight);
  }
  if (auto* height = Find(L"singleTeam_Height")) height->SetFixedHeight(m_grid.rows * m_grid.tileHeight + 110);
}

void CRandomTeamUI::LayoutTwoTeams() {
  auto show = [this](const wchar_t* name, bool visible) {
    if (DuiLib::CControlUI* control = Find(name)) control->SetVisible(visible);
  };
  show(L"hide_Dividing", true);
  show(L"show_Dividing", false);
  if (auto* left = Find(L"left_TeamName")) left->SetText(team_layout::TeamName(0, Text(211001)).c_str());
  if (auto* right = Find(L"right_TeamName")) right->SetText(team_layout::TeamName(1, Text(211001)).c_str());
  // Both sides have the same number of slots, so one grid serves the left and the right list.
  m_grid = team_layout::TeamGrid(team_layout::TeamShape::Two, m_area.contentWidth, m_area.contentHeight, Members());
  for (const wchar_t* name : {L"leftPic_list", L"rightPic_list"}) {
    if (auto* list = As<DuiLib::CTileLayoutUI>(Find(name), L"TileLayout")) {
      list->RemoveAll();
      list->SetColumns(m_grid.columns);
      list->SetFixedHeight(m_grid.rows * m_grid.tileHeight);
    }
  }
}

// Entry n of the left bar and page n of the tabs both belong to team n. The scrolling,
// LeftBarOption and MultiTeamPage rely on this order, so nothing may be inserted before or between
// them.
void CRandomTeamUI::LayoutMultiTeams() {
  auto* bar = As<DuiLib::CContainerUI>(Find(L"mulLeftBar_list"), L"Container");
  auto* tabs = As<DuiLib::CTabLayoutUI>(Find(L"mulTeam_tab"), L"TabLayout");
  if (auto* width = Find(L"mulLeftWidth")) width->SetFixedWidth(416);
  if (bar != nullptr) {
    bar->RemoveAll();
    for (int team = 0; team < TeamCount(); ++team) {
      auto* entry = new DuiLib::CVerticalLayoutUI;
      entry->SetFixedHeight(team_layout::kLeftBarEntryHeight);
      entry->SetFixedWidth(416);
      auto* box = new DuiLib::CContainerUI;
      box->SetFixedWidth(416);
      box->SetFixedHeight(109);
      auto* option = new DuiLib::COptionUI;
      option->SetGroup(L"MulLeftBar");
      option->SetAttribute(L"bkimage", L"ScreenTool\\RandomTeam\\bk_ffffff.png");
      option->SetAttribute(L"selectedimage", L"ScreenTool\\RandomTeam\\bk_def2cd.png");
      option->SetFixedHeight(109);
      option->SetAttribute(L"showhtml", L"true");
      option->SetAttribute(L"textpadding", L"66,0,0,0");
      // An entry cannot be chosen while its team is still open; SetLeftBarEntry enables it once
      // the team is fixed or the result is shown.
      option->SetEnabled(false);
      option->SetText(team_captions::LeftBarEntry(team, team == 0 ? EntryLook::Drawing : EntryLook::Waiting).c_str());
      auto* flowerRow = new DuiLib::CHorizontalLayoutUI;
      flowerRow->SetMouseEnabled(false);
      flowerRow->SetVisible(false);
      auto* flower = new DuiLib::CButtonUI;
      flower->SetName(L"mulLeftBar_flower");
      flower->SetFixedWidth(54);
      flower->SetFixedHeight(54);
      // Centres the flower in the 109 high box, as 27 + 54 leaves 28 below. On the right, 416 −
      // 296 − 54 leaves 66, the same as the text padding on the left.
      flower->SetPadding(RECT{296, 27, 0, 0});
      flower->SetAttribute(L"normalimage", L"ScreenTool\\RandomTeam\\btn_smwk_flower_normal.png");
      flower->SetAttribute(L"pushedimage", L"ScreenTool\\RandomTeam\\btn_smwk_flower_push.png");
      flowerRow->Add(flower);
      // The option has to be the first child of the box, and the box the first child of the entry,
      // because LeftBarOption fetches both by index 0. The flower row comes second and so lies
      // over the option.
      box->Add(option);
      box->Add(flowerRow);
      auto* divider = new DuiLib::CControlUI;
      divider->SetFixedHeight(2);
      divider->SetFixedWidth(416);
      divider->SetBkImage(L"file='ScreenTool\\RandomTeam\\pic_Dividingline.png' source='1,0,2,1'");
      entry->Add(box);
      entry->Add(divider);
      bar->Add(entry);
    }
    // This closing filler sits at index TeamCount(). It is a plain control, not a container, so
    // LeftBarOption yields null for it.
    auto* closing = new DuiLib::CControlUI;
    closing->SetFixedWidth(416);
    closing->SetBkColor(0xFFFFFFFF);
    bar->Add(closing);
  }
  m_grid = team_layout::TeamGrid(team_layout::TeamShape::Many, m_area.contentWidth, m_area.contentHeight, Members());
  if (tabs != nullptr) {
    tabs->RemoveAll();
    // The pages start without tiles; each is filled when its team's turn comes and RefreshTiles
    // selects it.
    for (int team = 0; team < TeamCount(); ++team) {
      auto* page = new DuiLib::CTileLayoutUI;
      page->SetColumns(m_grid.columns);
      tabs->Add(page);
    }
  }
  if (auto* height = Find(L"mulTeam_tabHeight")) height->SetFixedHeight(m_grid.rows * m_grid.tileHeight + 40);
}

// The progress value is used only while drawing; the finished caption ignores it.
void CRandomTeamUI::SetCaption(bool finished, int progress) {
  DuiLib::CControlUI* caption = Find(L"lab_caption");
  if (caption == nullptr) return;
  const std::wstring text = finished ? team_captions::FinishedCaption()
                                     : team_captions::DrawingCaption(TeamCount(), Members(), progress);
  caption->SetText(text.c_str());
}

// An unknown team or a missing bar changes nothing. Options are only ever enabled here, never
// disabled again, so going back to a waiting look would leave the entry selectable.
void CRandomTeamUI::SetLeftBarEntry(int team, EntryLook look) {
  auto* bar = As<DuiLib::CContainerUI>(Find(L"mulLeftBar_list"), L"Container");
  if (DuiLib::COptionUI* option = LeftBarOption(bar, team)) {
    option->SetText(team_captions::LeftBarEntry(team, look).c_str());
    if (look == EntryLook::Fixed || look == EntryLook::Result) option->SetEnabled(true);
  }
}

// Returns true in every case so that the control still handles the event itself after this
// delegate.
bool CRandomTeamUI::OnBeginTeamEvent(void* param) {
  auto* event = static_cast<DuiLib::TEventUI*>(param);
  if (event->Type != DuiLib::UIEVENT_TIMER) return true;
  DuiLib::CControlUI* begin = Find(L"BeginTeam");
  switch (event->wParam) {
    case kTimerFrame:
      // The timer is replaced on each frame because its period varies: after a team change the
      // first frame waits 500 ms, and this brings it back to 50 ms.
      m_deps.timers->Kill(begin, kTimerFrame);
      m_deps.timers->Set(begin, kTimerFrame, 50);
      DrawTeams();
      if (DuiLib::CControlUI* minimise = Find(L"btn_BeginTeam_min")) minimise->SetEnabled(true);
      SetTeamAreaMouse(true);
      break;
    case kTimerNextTeam: {
      m_deps.timers->Kill(begin, kTimerNextTeam);
      // The count includes the team just finished, so it is also the index of the next one. With
      // three teams the timer yields 1 and 2, which start the second and third team, and then 3,
      // which shows the result without re-arming the timer.
      const int fixed = m_drawing.IncreaseTeamsFixed();
      if (fixed >= TeamCount()) {
        ShowResult();
        break;
      }
      m_drawing.FixCurrentTeam();
      SetCaption(false, fixed);
      if (auto* bar = As<DuiLib::CContainerUI>(Find(L"mulLeftBar_list"), L"Container")) {
        // Entries are exactly kLeftBarEntryHeight high, so this offset brings the entry of the
        // team now being drawn to the top of the bar.
        bar->SetScrollPos({0, team_layout::kLeftBarEntryHeight * fixed});
      }
      SetLeftBarEntry(fixed - 1, EntryLook::Fixed);
      SetLeftBarEntry(fixed, EntryLook::Drawing);
      // Makes the next frame build the new team's tiles afresh; RefreshTiles clears the flag after
      // that one pass.
      m_rebuildTiles = true;
      // The next team's frames begin after a pause with the fixed team in view.
      m_deps.timers->Kill(begin, kTimerFrame);
      m_deps.timers->Set(begin, kTimerFrame, 500);
      m_deps.timers->Set(begin, kTimerNextTeam, 1000);
      break;
    }
    case kTimerEnd:
      for (const wchar_t* name : {L"btn_leftFlower", L"btn_rightFlower", L"btn_SinFlower"}) {
        if (DuiLib::CControlUI* flower = Find(name)) flower->SetEnabled(true);
      }
      ShowResult();
      break;
    case kTimerWalk: {
      m_deps.timers->Kill(begin, kTimerWalk);
      // The walk steps through the remaining teams and ends on the first. Starting from index 2 of
      // five teams it selects 3, 4 and then 0; on that last step the timer stays off and the
      // settings button works again.
      if (++m_walkIndex >= TeamCount()) {
        m_walkIndex = 0;
        if (DuiLib::CControlUI* setting = Find(L"btn_BeginTeam_setting")) setting->SetEnabled(true);
      } else {
        m_deps.timers->Set(begin, kTimerWalk, 500);
      }
      auto* bar = As<DuiLib::CContainerUI>(Find(L"mulLeftBar_list"), L"Container");
      if (bar != nullptr) bar->SetScrollPos({0, team_layout::kLeftBarEntryHeight * m_walkIndex});
      if (DuiLib::COptionUI* option = LeftBarOption(bar, m_walkIndex)) option->Selected(true);
      break;
    }
    default:
      break;
  }
  return true;
}

void CRandomTeamUI::DrawTeams() {
  m_drawing.DrawTeams();
  RefreshTiles();
}

void CRandomTeamUI::RefreshTiles() {
  switch (team_layout::ShapeOf(TeamCount())) {
    case team_layout::TeamShape::One:
      FillTeamTiles(As<DuiLib::CContainerUI>(Find(L"sinPic_list"), L"Container"), 0, false, m_rebuildTiles);
      break;
    case team_layout::TeamShape::Two:
      FillTeamTiles(As<DuiLib::CContainerUI>(Find(L"leftPic_list"), L"Container"), 0, false, m_rebuildTiles);
      FillTeamTiles(As<DuiLib::CContainerUI>(Find(L"rightPic_list"), L"Container"), 1, true, m_rebuildTiles);
      break;
    case team_layout::TeamShape::Many: {
      // The number of fixed teams is the index of the team being drawn, so only that team's page
      // is shown and refreshed.
      const int team = m_drawing.TeamsFixed();
      if (auto* tabs = As<DuiLib::CTabLayoutUI>(Find(L"mulTeam_tab"), L"TabLayout")) tabs->SelectItem(team);
      FillTeamTiles(MultiTeamPage(team), team, false, m_rebuildTiles);
      break;
    }
  }
  m_rebuildTiles = false;
}

DuiLib::CContainerUI* CRandomTeamUI::MultiTeamPage(int team) const {
  auto* tabs = As<DuiLib::CContainerUI>(Find(L"mulTeam_tab"), L"Container");
  return tabs != nullptr ? As<DuiLib::CContainerUI>(tabs->GetItemAt(team), L"Container") : nullptr;
}

// The tile finds its parts once it is in the list, so it is sized and styled after.
CRandomTeamItemUI* CRandomTeamUI::CreateTeamItem(DuiLib::CContainerUI* list, bool yellow) {
  DuiLib::CDialogBuilder builder;
  // The cast is unchecked: the root element of this skin has to produce a CRandomTeamItemUI.
  auto* tile = static_cast<CRandomTeamItemUI*>(
      builder.Create(L"ScreenTool\\RandomTeamItem.xml", nullptr, this, &m_PaintManager, nullptr));
  if (tile == nullptr || !list->Add(tile)) return nullptr;
  tile->SetFixedWidth(m_grid.picture);
  tile->SetFixedHeight(m_grid.tileHeight);
  yellow ? tile->SetYellowStyle() : tile->SetBlueStyle();
  return tile;
}

// A slot no student could fill shows no tile: its tile stays hidden.
void CRandomTeamUI::FillTeamTiles(DuiLib::CContainerUI* list, int team, bool yellow, bool rebuild) {
  if (list == nullptr) return;
  if (rebuild) list->RemoveAll();
  for (int slot = 0; slot < Members(); ++slot) {
    CRandomTeamItemUI* tile = nullptr;
    // Tiles are created once and then reused, so a 50 ms frame normally changes only names and
    // pictures. If creation fails the loop stops, and a later frame carries on at the first slot
    // without a tile.
    if (rebuild || slot >= list->GetCount()) {
      tile = CreateTeamItem(list, yellow);
      if (tile == nullptr) return;
    } else {
      // Holds because tile n is always slot n: empty slots are hidden rather than removed, and the
      // list contains nothing but team tiles.
      tile = static_cast<CRandomTeamItemUI*>(list->GetItemAt(slot));
    }
    const RandomTeamStudent* student = m_drawing.Student(m_drawing.Member(team, slot));
    tile->SetVisible(student != nullptr);
    if (student == nullptr) continue;
    tile->SetName(student->name);
    tile->SetPicture(student->picture);
  }
}

// Returns the tiles in slot order, including the hidden ones of empty slots. The result is empty
// when the list is missing, and the pointers are valid only until the list is next emptied.
std::vector<CRandomTeamItemUI*> CRandomTeamUI::TeamTiles(int team) const {
  DuiLib::CContainerUI* list = nullptr;
  switch (team_layout::ShapeOf(TeamCount())) {
    case team_layout::TeamShape::One:
      list = As<DuiLib::CContainerUI>(Find(L"sinPic_list"), L"Container");
      break;
    case team_layout::TeamShape::Two:
      list = As<DuiLib::CContainerUI>(Find(team == 0 ? L"leftPic_list" : L"rightPic_list"), L"Container");
      break;
    case team_layout::TeamShape::Many:
      list = MultiTeamPage(team);
      break;
  }
  std::vector<CRandomTeamItemUI*> tiles;
  if (list == nullptr) return tiles;
  for (DuiLib::CControlUI* item : list->Items()) tiles.push_back(static_cast<CRandomTeamItemUI*>(item));
  return tiles;
}

// While drawing, the area takes the mouse instead of its children, so a click anywhere on it, even
// on a tile, reaches OnTeamAreaEvent. Passing false turns this round and lets the tiles react.
void CRandomTeamUI::SetTeamAreaMouse(bool drawing) {
  for (const wchar_t* name : {L"singleTeam", L"twoTeam", L"mulRightWidth"}) {
    auto* area = As<DuiLib::CContainerUI>(Find(name), L"Container");
    if (area == nullptr) continue;
    area->SetMouseEnabled(drawing);
    area->SetMouseChildEnabled(!drawing);
  }
}

bool CRandomTeamUI::OnTeamAreaEvent(void* param) {
  auto* event = static_cast<DuiLib::TEventUI*>(param);
  // Once the result is shown, further focus events are ignored, so a later click can't finish the
  // drawing again or restart the walk.
  if (event->Type != DuiLib::UIEVENT_SETFOCUS || m_resultShown) return true;
  const bool many = TeamCount() >= 3;
  // Read before FinishDrawing, so that the walk starts at the team that was being drawn when the
  // click came.
  if (many) m_walkIndex = m_drawing.TeamsFixed();
  FinishDrawing();
  if (!many) return true;
  // The settings button stays off during the walk; kTimerWalk enables it again on its last step.
  if (DuiLib::CControlUI* setting = Find(L"btn_BeginTeam_setting")) setting->SetEnabled(false);
  if (DuiLib::COptionUI* option = LeftBarOption(As<DuiLib::CContainerUI>(Find(L"mulLeftBar_list"), L"Container"),
                                                m_walkIndex)) {
    option->Selected(true);
  }
  m_deps.timers->Set(Find(L"BeginTeam"), kTimerWalk, 500);
  return true;
}
