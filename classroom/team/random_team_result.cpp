/*
 * Ends a drawing and presents its teams, first in the drawing dialog and then, on request, in the
 * compact panel. FinishDrawing completes the tiles and calls ShowResult, which stops the
 * animation, marks the captains and fills the panel's combo and tabs from m_drawing. A team's
 * number is also its index in the combo, the tabs and the left bar, so the selection handlers can
 * pass indexes straight on. m_resultShown keeps a drawing from being finished twice.
 */
#include "classroom/team/random_team_ui.h"

#include "classroom/team/random_team_controls.h"
#include "classroom/team/random_team_item_ui.h"
#include "classroom/team/team_captions.h"
#include "platform/dui/combo_ui.h"
#include "platform/dui/list_label_element_ui.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/dui/vertical_layout_ui.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

using random_team::As;
using random_team::LeftBarBox;
using random_team::LeftBarOption;
using random_team::Text;
using team_captions::EntryLook;

}  // namespace

void CRandomTeamUI::FinishDrawing() {
  // MinimizeToPanel calls this too, so it has to do nothing once the result is up.
  if (m_resultShown) return;
  if (TeamCount() >= 3) {
    // Teams the animation has not reached get their tiles now, before the captains are marked.
    // With five teams and two fixed, pages 2, 3 and 4 are filled.
    for (int team = m_drawing.TeamsFixed(); team < TeamCount(); ++team) FillTeamTiles(MultiTeamPage(team), team, false, true);
  }
  ShowResult();
}

void CRandomTeamUI::ShowResult() {
  SetTeamAreaMouse(false);
  for (const wchar_t* name : {L"btn_SinFlower", L"btn_leftFlower", L"btn_rightFlower", L"btn_BeginTeam_setting"}) {
    if (DuiLib::CControlUI* button = Find(name)) button->SetEnabled(true);
  }
  m_resultShown = true;
  DuiLib::CControlUI* begin = Find(L"BeginTeam");
  // These timers belong to the BeginTeam control. The walk timer is not stopped here but in
  // MinimizeToPanel.
  for (UINT id : {kTimerEnd, kTimerFrame, kTimerNextTeam}) m_deps.timers->Kill(begin, id);
  SetCaption(true, 0);
  // Has to come before BuildPanel: this writes full names into tiles, which BuildPanel then
  // shortens, and BuildPanel lists the members as ChooseCaptains left them.
  ShowCaptains();
  FillTeamCombo();
  BuildPanel();
  ShowResultLayout();
}

void CRandomTeamUI::ShowCaptains() {
  const int from = m_drawing.ChooseCaptains();
  if (from < 0) return;
  for (int team = 0; team < TeamCount(); ++team) {
    std::vector<CRandomTeamItemUI*> tiles = TeamTiles(team);
    // Only the captain's slot 0 and slot from are written again; with from at 3, tiles 0 and 3 are
    // refreshed. A slot without a student hides its tile.
    for (int slot : {0, from}) {
      if (slot >= static_cast<int>(tiles.size())) continue;
      const RandomTeamStudent* student = m_drawing.Student(m_drawing.Member(team, slot));
      tiles[slot]->SetVisible(student != nullptr);
      if (student == nullptr) continue;
      tiles[slot]->SetName(student->name);
      tiles[slot]->SetPicture(student->picture);
    }
    // Yellow is for the second of exactly two teams; otherwise the badge is blue.
    if (!tiles.empty()) tiles[0]->ShowCaptainBadge(TeamCount() == 2 && team == 1);
  }
}

void CRandomTeamUI::FillTeamCombo() {
  auto* combo = As<DuiLib::CComboUI>(Find(L"Combo_chooseTeam"), L"Combo");
  if (combo != nullptr) {
    // Entries of an earlier drawing have to go, or the indexes would no longer match the team
    // numbers.
    combo->RemoveAll();
    for (int team = 0; team < TeamCount(); ++team) {
      auto* entry = new DuiLib::CListLabelElementUI;
      entry->SetText(team_layout::TeamName(team, Text(211001)).c_str());
      entry->SetFixedHeight(24);
      combo->Add(entry);
    }
    combo->SetAttribute(L"vscrollbar", L"true");
    combo->SetAttribute(L"vscrollbarstyle",
                        L"thumbnormalimage=\"file='ScreenTool\\RandomTeam\\scroll_handle_bg.png'\" showbutton1=\"false\" "
                        L"showbutton2=\"false\" width=\"10\"");
  }
  if (DuiLib::CControlUI* list = Find(L"smwk_list")) list->SetFixedHeight(team_layout::PanelListHeight(Members()));
  m_panelHeight = team_layout::PanelHeight(Members());
}

void CRandomTeamUI::BuildPanel() {
  DuiLib::CControlUI* list = Find(L"smwk_list");
  auto* tabs = As<DuiLib::CTabLayoutUI>(Find(L"smwk_tab"), L"TabLayout");
  if (list != nullptr) list->SetVisible(false);
  if (tabs == nullptr) return;
  tabs->RemoveAll();
  for (int team = 0; team < TeamCount(); ++team) {
    auto* page = new DuiLib::CVerticalLayoutUI;
    tabs->Add(page);
    std::vector<CRandomTeamItemUI*> tiles = TeamTiles(team);
    for (int slot = 0; slot < Members(); ++slot) {
      const RandomTeamStudent* student = m_drawing.Student(m_drawing.Member(team, slot));
      // A team may be short of members. An empty slot adds no entry, so an entry's position in the
      // page can differ from its slot.
      if (student == nullptr) continue;
      DuiLib::CDialogBuilder builder;
      // The builder calls back to CreateControl, which makes the entry from its tag. The cast
      // holds only while the skin's root carries CRandomTeamRightBarItemUI::kSkinTag.
      auto* entry = static_cast<CRandomTeamRightBarItemUI*>(
          builder.Create(L"ScreenTool\\RandomTeamRightBarItem.xml", nullptr, this, &m_PaintManager, nullptr));
      if (entry == nullptr || !page->Add(entry)) break;
      entry->SetName(student->name);
      if (entry->Picture() != nullptr) entry->Picture()->SetBkImage(student->picture.c_str());
      if (slot < static_cast<int>(tiles.size())) tiles[slot]->ElideName();
    }
    page->EnableScrollBar(true);
    page->SetAttribute(L"vscrollbarstyle",
                       L"thumbnormalimage=\"file='ScreenTool\\RandomTeam\\scroll_handle_bg.png' dest='0,20,0,240'\" "
                       L"showbutton1=\"false\" showbutton2=\"false\" width=\"6\"");
  }
  m_drawing.MarkResult();
  tabs->SelectItem(0);
  if (list != nullptr) list->SetVisible(true);
}

void CRandomTeamUI::ShowResultLayout() {
  auto show = [this](const wchar_t* name, bool visible) {
    if (DuiLib::CControlUI* control = Find(name)) control->SetVisible(visible);
  };
  if (TeamCount() == 2) {
    show(L"text_lay", false);
    show(L"lightning_lay", false);
    show(L"hide_Dividing", false);
    show(L"show_Dividing", true);
  }
  if (TeamCount() < 3) return;
  auto* bar = As<DuiLib::CContainerUI>(Find(L"mulLeftBar_list"), L"Container");
  for (int team = 0; team < TeamCount(); ++team) {
    SetLeftBarEntry(team, EntryLook::Result);
    if (DuiLib::CContainerUI* box = LeftBarBox(bar, team)) {
      // Item 1 of a team's box holds its flower; OnFlowerClick relies on the same position.
      if (DuiLib::CControlUI* flowers = box->GetItemAt(1)) flowers->SetVisible(true);
    }
  }
  if (DuiLib::COptionUI* first = LeftBarOption(bar, 0)) first->Selected(true);
  if (bar != nullptr) bar->ScrollToTop();
}

void CRandomTeamUI::OnLeftBarSelect(DuiLib::CControlUI* sender) {
  auto* bar = As<DuiLib::CContainerUI>(Find(L"mulLeftBar_list"), L"Container");
  auto* tabs = As<DuiLib::CTabLayoutUI>(Find(L"mulTeam_tab"), L"TabLayout");
  if (bar == nullptr || tabs == nullptr) return;
  for (int team = 0; team < TeamCount(); ++team) {
    if (LeftBarOption(bar, team) == sender) tabs->SelectItem(team);
  }
}

void CRandomTeamUI::OnFlowerClick(DuiLib::CControlUI* sender) {
  const std::wstring name = sender->GetName().Str();
  // Stays -1 when no team matches, and the click is then ignored. That also covers a panel with no
  // team chosen, where m_panelTeam is -1.
  int team = -1;
  if (name == L"btn_leftFlower" || name == L"btn_SinFlower") team = 0;
  if (name == L"btn_rightFlower") team = 1;
  if (name == L"btn_smwk_flower") team = m_panelTeam;
  // The flowers in the left bar share one name, so the team is found by comparing the sender with
  // the flower control in each team's box.
  if (name == L"mulLeftBar_flower") {
    auto* bar = As<DuiLib::CContainerUI>(Find(L"mulLeftBar_list"), L"Container");
    for (int i = 0; i < TeamCount(); ++i) {
      DuiLib::CContainerUI* box = LeftBarBox(bar, i);
      auto* row = box != nullptr ? As<DuiLib::CContainerUI>(box->GetItemAt(1), L"Container") : nullptr;
      if (row != nullptr && row->GetItemAt(0) == sender) team = i;
    }
  }
  if (team >= 0) ShowPraise(team);
}

void CRandomTeamUI::ShowPraise(int team) {
  std::vector<std::wstring> names;
  for (int slot = 0; slot < Members(); ++slot) {
    if (const RandomTeamStudent* student = m_drawing.Student(m_drawing.Member(team, slot))) names.push_back(student->name);
  }
  if (DuiLib::CControlUI* text = Find(L"txt_sendflower")) {
    text->SetText(team_captions::PraiseMessage(names, Members()).c_str());
  }
  DuiLib::CControlUI* tip = Find(L"sendflower_lay");
  if (tip == nullptr) return;
  tip->SetVisible(true);
  // A new click restarts the 2000 ms: with clicks at 0 and 1500, the message goes away at 3500.
  m_deps.timers->Kill(tip, kTimerPraise);
  m_deps.timers->Set(tip, kTimerPraise, 2000);
}

bool CRandomTeamUI::OnFlowerTipEvent(void* param) {
  auto* event = static_cast<DuiLib::TEventUI*>(param);
  // Returning true lets the control go on to its own handling of the event, which DuiLib skips on
  // false.
  if (event->Type != DuiLib::UIEVENT_TIMER || event->wParam != kTimerPraise) return true;
  m_deps.timers->Kill(event->pSender, kTimerPraise);
  event->pSender->SetVisible(false);
  return true;
}

void CRandomTeamUI::MinimizeToPanel() {
  // A drawing still running is finished first, so that the panel has teams to show and
  // m_panelHeight is set.
  FinishDrawing();
  if (DuiLib::CControlUI* setting = Find(L"btn_BeginTeam_setting")) setting->SetEnabled(true);
  m_deps.timers->Kill(Find(L"BeginTeam"), kTimerWalk);
  DuiLib::CControlUI* dialog = Find(L"beginTeam_dialog");
  DuiLib::CControlUI* panel = Find(L"SmallWs_afterTeam");
  if (dialog == nullptr || panel == nullptr) return;
  RECT window{};
  ::GetClientRect(GetHWND(), &window);
  // Before the dialog has been laid out its right edge is 0, and the window's client width is used
  // instead.
  const int dialogRight = dialog->GetPos().right > 0 ? dialog->GetPos().right : window.right;
  dialog->SetVisible(false);
  panel->SetVisible(true);
  if (auto* combo = As<DuiLib::CComboUI>(Find(L"Combo_chooseTeam"), L"Combo")) combo->SelectItem(0, false);
  panel->SetFloat(true);
  panel->SetFixedWidth(210);
  panel->SetFixedHeight(m_panelHeight);
  // The panel goes just left of the anchor column. With dialogRight 1920, m_anchorWidth 80 and
  // m_anchorTop 100, it spans 1630 to 1840 across and 100 to 783 down.
  const RECT place{dialogRight - m_anchorWidth - 210, m_anchorTop, dialogRight - m_anchorWidth, m_anchorTop + 683};
  panel->SetFloatPos(place);
  panel->SetPos(place);
  panel->Invalidate();
}

void CRandomTeamUI::RestoreFromPanel() {
  if (DuiLib::CControlUI* panel = Find(L"SmallWs_afterTeam")) panel->SetVisible(false);
  if (DuiLib::CControlUI* dialog = Find(L"beginTeam_dialog")) dialog->SetVisible(true);
  // The result itself is left as it was; with three or more teams the view goes back to the first
  // one.
  if (TeamCount() < 3) return;
  auto* bar = As<DuiLib::CContainerUI>(Find(L"mulLeftBar_list"), L"Container");
  if (DuiLib::COptionUI* first = LeftBarOption(bar, 0)) first->Selected(true);
  if (bar != nullptr) bar->ScrollToTop();
}

void CRandomTeamUI::OnChooseTeam() {
  auto* combo = As<DuiLib::CComboUI>(Find(L"Combo_chooseTeam"), L"Combo");
  if (combo == nullptr) return;
  const int team = combo->GetCurSel();
  if (auto* tabs = As<DuiLib::CTabLayoutUI>(Find(L"smwk_tab"), L"TabLayout")) tabs->SelectItem(team);
  // Remembered for OnFlowerClick, and for OnMouseMove, which selects this page again during a
  // drag.
  m_panelTeam = team;
}
