#include "classroom/team/random_team_ui.h"

#include <algorithm>

#include "account/client/student_info_model.h"
#include "account/client/zv_cloud_user.h"
#include "app/controls/label_multi_ui.h"
#include "app/controls/message_box.h"
#include "app/controls/shell_providers.h"
#include "classroom/team/rand_team_first_dialog_ui.h"
#include "classroom/team/random_team_item_ui.h"
#include "classroom/team/window_input.h"
#include "core/log/log.h"
#include "platform/dui/combo_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/list_label_element_ui.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/dui/tile_layout_ui.h"
#include "platform/dui/vertical_layout_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/layered_window.h"
#include "platform/win/messages.h"
#include "platform/win/pointer_input.h"
#include "platform/win/touch_input.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

using team_input::Inside;
using team_input::PointOf;
using team_input::TraceNotice;

using team_captions::EntryLook;

SRandomTeamDeps& NextDeps() {
  static SRandomTeamDeps deps;
  return deps;
}



template <typename T>
T* As(DuiLib::CControlUI* control, const wchar_t* kind) {
  return control != nullptr ? static_cast<T*>(control->GetInterface(kind)) : nullptr;
}

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).Str(); }

// The class roster of the signed-in teacher, with each student's head photo.
bool LoadRosterFromCloud(std::vector<SRosterStudent>& students) {
  CZVCloudUser* user = GetCloudUserService();
  std::vector<ModelHandle<IModel>> models;
  if (user == nullptr || !user->DecodeStudentModels(models, L"")) return false;
  for (const auto& handle : models) {
    const auto* model = dynamic_cast<const CStudentInfoModel*>(handle.Get());
    if (model == nullptr) continue;
    students.push_back({model->nickName, model->sex, user->GetStudentHeadPhoto(model->userId, model->sex != 0)});
  }
  return true;
}

void ShowSharedBox(HWND owner, const std::wstring& content) {
  ShowMessageBox(owner, content.c_str(), Text(121005).c_str(), Text(127015).c_str(), 2, 1, true);
}


}  // namespace

CRandomTeamUI* CRandomTeamUI::s_instance = nullptr;

CRandomTeamUI::CRandomTeamUI()
    : m_deps(NextDeps()), m_drawing(m_deps.random ? m_deps.random : ProcessRandomSource()) {
  if (!m_deps.loadRoster) m_deps.loadRoster = LoadRosterFromCloud;
  if (m_deps.timers == nullptr) m_deps.timers = &PaintManagerTimers();
  if (!m_deps.messageBox) m_deps.messageBox = ShowSharedBox;
}

CRandomTeamUI* CRandomTeamUI::GetInstance() {
  if (s_instance == nullptr) s_instance = new CRandomTeamUI;
  return s_instance;
}

CRandomTeamUI* CRandomTeamUI::Existing() { return s_instance; }

void CRandomTeamUI::SetDependencies(SRandomTeamDeps deps) { NextDeps() = std::move(deps); }

void CRandomTeamUI::CloseBoth() {
  if (CRandTeamFirstDialogUI* dialog = CRandTeamFirstDialogUI::Existing()) {
    if (dialog->GetHWND() != nullptr) dialog->Close();
  }
  if (s_instance != nullptr && s_instance->GetHWND() != nullptr) s_instance->Close();
}

void CRandomTeamUI::OnFinalMessage(HWND) {
  if (s_instance == this) s_instance = nullptr;
  delete this;
}

DuiLib::CControlUI* CRandomTeamUI::Find(const wchar_t* name) const { return m_PaintManager.FindControl(name); }

DuiLib::CControlUI* CRandomTeamUI::CreateControl(const wchar_t* name) {
  const std::wstring_view tag(name);
  if (tag == CRandomTeamItemUI::kSkinTag) return new CRandomTeamItemUI;
  if (tag == CRandomTeamRightBarItemUI::kSkinTag) return new CRandomTeamRightBarItemUI;
  if (tag == L"LabelMulti") return new CLabelMultiUI;
  return nullptr;
}

void CRandomTeamUI::SetAnchorRect(const RECT& rect) {
  if (rect.left == rect.right) return;
  m_anchorAtLeft = rect.left == 0;
  m_anchorTop = rect.top;
  m_anchorWidth = rect.right - rect.left;
}

void CRandomTeamUI::ShowFirstDialog() {
  HWND show = SlideShow().SlideShowWindow();
  if (show == nullptr || !::GetWindowRect(show, &m_screen)) m_screen = MonitorRectNearest(nullptr);
  const int width = m_screen.right - m_screen.left;
  const int height = m_screen.bottom - m_screen.top;
  if (GetHWND() == nullptr) {
    if (Create(show, L"RandomTeamUIWindow", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0) == nullptr) return;
  }
  ::MoveWindow(GetHWND(), m_screen.left, m_screen.top, width, height, TRUE);
  CRandTeamFirstDialogUI* dialog = CRandTeamFirstDialogUI::GetInstance();
  const int left = m_anchorAtLeft ? m_screen.left + m_anchorWidth
                                  : m_screen.left + (width - m_anchorWidth - team_layout::kSettingsWidth);
  if (dialog->GetHWND() == nullptr) {
    dialog->Create(GetHWND(), L"RandomTeamFirstDialog", WS_POPUP | WS_VISIBLE, 0, left, m_anchorTop,
                   team_layout::kSettingsWidth, team_layout::kSettingsHeight);
    ::ShowWindow(dialog->GetHWND(), SW_HIDE);
  }
  LoadStudents();
  m_area = team_layout::DrawingAreaOnScreen(width, height, m_anchorWidth);
}

void CRandomTeamUI::InitWindow() {
  RegisterTouchWindow(GetHWND(), 0);
  // The picker covers the show's monitor; the show is seen where it draws nothing.
  orva::win::SetSeeThroughWhereBlended(GetHWND());
  if (DuiLib::CControlUI* tip = Find(L"sendflower_lay")) {
    tip->OnEvent += DuiLib::MakeDelegate(this, &CRandomTeamUI::OnFlowerTipEvent);
  }
  m_windowInitialised = true;
}

bool CRandomTeamUI::LoadStudents() {
  std::vector<SRosterStudent> students;
  CRandTeamFirstDialogUI* dialog = CRandTeamFirstDialogUI::Existing();
  if (!m_deps.loadRoster(students)) {
    if (dialog != nullptr) ::ShowWindow(dialog->GetHWND(), SW_HIDE);
    ::PostMessage(GetHWND(), kMessageNoRoster, 0, 0);
    return false;
  }
  for (const SRosterStudent& student : students) m_drawing.AddStudent(student.name, student.sex, student.picture);
  if (dialog != nullptr) {
    dialog->EnableStart(true);
    dialog->SetStudentCount(m_drawing.StudentCount());
    ::ShowWindow(dialog->GetHWND(), SW_SHOW);
    ::SetFocus(dialog->GetHWND());
  }
  for (const wchar_t* name : {L"SmallWs_afterTeam", L"beginTeam_dialog"}) {
    if (DuiLib::CControlUI* control = Find(name)) control->SetVisible(false);
  }
  return true;
}

void CRandomTeamUI::StartDrawing(const TeamDrawSettings& settings) {
  m_resultShown = false;
  m_rebuildTiles = true;
  m_drawing.Start(settings);
  if (DuiLib::CControlUI* panel = Find(L"SmallWs_afterTeam")) panel->SetVisible(false);
  ShowBeginTeam();
}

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
  m_area.contentWidth -= 60;
  m_area.contentHeight -= 151;
  m_dialogNotBuilt = false;
}

void CRandomTeamUI::ShowBeginTeam() {
  if (CRandTeamFirstDialogUI* dialog = CRandTeamFirstDialogUI::Existing()) ::ShowWindow(dialog->GetHWND(), SW_HIDE);
  if (DuiLib::CControlUI* host = Find(L"beginTeam_dialog")) host->SetVisible(true);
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
  DuiLib::TEventUI frame;
  frame.Type = DuiLib::UIEVENT_TIMER;
  frame.pSender = begin;
  frame.wParam = kTimerFrame;
  OnBeginTeamEvent(&frame);
}

void CRandomTeamUI::LayoutSingleTeam() {
  if (auto* name = Find(L"lab_sinTeamName")) name->SetText(team_layout::TeamName(0, Text(211001)).c_str());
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
  m_grid = team_layout::TeamGrid(team_layout::TeamShape::Two, m_area.contentWidth, m_area.contentHeight, Members());
  for (const wchar_t* name : {L"leftPic_list", L"rightPic_list"}) {
    if (auto* list = As<DuiLib::CTileLayoutUI>(Find(name), L"TileLayout")) {
      list->RemoveAll();
      list->SetColumns(m_grid.columns);
      list->SetFixedHeight(m_grid.rows * m_grid.tileHeight);
    }
  }
}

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
      option->SetEnabled(false);
      option->SetText(team_captions::LeftBarEntry(team, team == 0 ? EntryLook::Drawing : EntryLook::Waiting).c_str());
      auto* flowerRow = new DuiLib::CHorizontalLayoutUI;
      flowerRow->SetMouseEnabled(false);
      flowerRow->SetVisible(false);
      auto* flower = new DuiLib::CButtonUI;
      flower->SetName(L"mulLeftBar_flower");
      flower->SetFixedWidth(54);
      flower->SetFixedHeight(54);
      flower->SetPadding(RECT{296, 27, 0, 0});
      flower->SetAttribute(L"normalimage", L"ScreenTool\\RandomTeam\\btn_smwk_flower_normal.png");
      flower->SetAttribute(L"pushedimage", L"ScreenTool\\RandomTeam\\btn_smwk_flower_push.png");
      flowerRow->Add(flower);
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
    auto* closing = new DuiLib::CControlUI;
    closing->SetFixedWidth(416);
    closing->SetBkColor(0xFFFFFFFF);
    bar->Add(closing);
  }
  m_grid = team_layout::TeamGrid(team_layout::TeamShape::Many, m_area.contentWidth, m_area.contentHeight, Members());
  if (tabs != nullptr) {
    tabs->RemoveAll();
    for (int team = 0; team < TeamCount(); ++team) {
      auto* page = new DuiLib::CTileLayoutUI;
      page->SetColumns(m_grid.columns);
      tabs->Add(page);
    }
  }
  if (auto* height = Find(L"mulTeam_tabHeight")) height->SetFixedHeight(m_grid.rows * m_grid.tileHeight + 40);
}

void CRandomTeamUI::SetCaption(bool finished, int progress) {
  DuiLib::CControlUI* caption = Find(L"lab_caption");
  if (caption == nullptr) return;
  const std::wstring text = finished ? team_captions::FinishedCaption()
                                     : team_captions::DrawingCaption(TeamCount(), Members(), progress);
  caption->SetText(text.c_str());
}

namespace {

// The option and the flower of entry `team` of the left bar.
DuiLib::CContainerUI* LeftBarBox(DuiLib::CContainerUI* bar, int team) {
  auto* entry = bar != nullptr ? As<DuiLib::CContainerUI>(bar->GetItemAt(team), L"Container") : nullptr;
  return entry != nullptr ? As<DuiLib::CContainerUI>(entry->GetItemAt(0), L"Container") : nullptr;
}

DuiLib::COptionUI* LeftBarOption(DuiLib::CContainerUI* bar, int team) {
  DuiLib::CContainerUI* box = LeftBarBox(bar, team);
  return box != nullptr ? As<DuiLib::COptionUI>(box->GetItemAt(0), L"Option") : nullptr;
}

}  // namespace

void CRandomTeamUI::SetLeftBarEntry(int team, EntryLook look) {
  auto* bar = As<DuiLib::CContainerUI>(Find(L"mulLeftBar_list"), L"Container");
  if (DuiLib::COptionUI* option = LeftBarOption(bar, team)) {
    option->SetText(team_captions::LeftBarEntry(team, look).c_str());
    if (look == EntryLook::Fixed || look == EntryLook::Result) option->SetEnabled(true);
  }
}

bool CRandomTeamUI::OnBeginTeamEvent(void* param) {
  auto* event = static_cast<DuiLib::TEventUI*>(param);
  if (event->Type != DuiLib::UIEVENT_TIMER) return true;
  DuiLib::CControlUI* begin = Find(L"BeginTeam");
  switch (event->wParam) {
    case kTimerFrame:
      m_deps.timers->Kill(begin, kTimerFrame);
      m_deps.timers->Set(begin, kTimerFrame, 50);
      DrawTeams();
      if (DuiLib::CControlUI* minimise = Find(L"btn_BeginTeam_min")) minimise->SetEnabled(true);
      SetTeamAreaMouse(true);
      break;
    case kTimerNextTeam: {
      m_deps.timers->Kill(begin, kTimerNextTeam);
      const int fixed = m_drawing.IncreaseTeamsFixed();
      if (fixed >= TeamCount()) {
        ShowResult();
        break;
      }
      m_drawing.FixCurrentTeam();
      SetCaption(false, fixed);
      if (auto* bar = As<DuiLib::CContainerUI>(Find(L"mulLeftBar_list"), L"Container")) {
        bar->SetScrollPos({0, team_layout::kLeftBarEntryHeight * fixed});
      }
      SetLeftBarEntry(fixed - 1, EntryLook::Fixed);
      SetLeftBarEntry(fixed, EntryLook::Drawing);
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
    if (rebuild || slot >= list->GetCount()) {
      tile = CreateTeamItem(list, yellow);
      if (tile == nullptr) return;
    } else {
      tile = static_cast<CRandomTeamItemUI*>(list->GetItemAt(slot));
    }
    const RandomTeamStudent* student = m_drawing.Student(m_drawing.Member(team, slot));
    tile->SetVisible(student != nullptr);
    if (student == nullptr) continue;
    tile->SetName(student->name);
    tile->SetPicture(student->picture);
  }
}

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
  if (event->Type != DuiLib::UIEVENT_SETFOCUS || m_resultShown) return true;
  const bool many = TeamCount() >= 3;
  if (many) m_walkIndex = m_drawing.TeamsFixed();
  FinishDrawing();
  if (!many) return true;
  if (DuiLib::CControlUI* setting = Find(L"btn_BeginTeam_setting")) setting->SetEnabled(false);
  if (DuiLib::COptionUI* option = LeftBarOption(As<DuiLib::CContainerUI>(Find(L"mulLeftBar_list"), L"Container"),
                                                m_walkIndex)) {
    option->Selected(true);
  }
  m_deps.timers->Set(Find(L"BeginTeam"), kTimerWalk, 500);
  return true;
}

void CRandomTeamUI::FinishDrawing() {
  if (m_resultShown) return;
  if (TeamCount() >= 3) {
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
  for (UINT id : {kTimerEnd, kTimerFrame, kTimerNextTeam}) m_deps.timers->Kill(begin, id);
  SetCaption(true, 0);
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
    for (int slot : {0, from}) {
      if (slot >= static_cast<int>(tiles.size())) continue;
      const RandomTeamStudent* student = m_drawing.Student(m_drawing.Member(team, slot));
      tiles[slot]->SetVisible(student != nullptr);
      if (student == nullptr) continue;
      tiles[slot]->SetName(student->name);
      tiles[slot]->SetPicture(student->picture);
    }
    if (!tiles.empty()) tiles[0]->ShowCaptainBadge(TeamCount() == 2 && team == 1);
  }
}

void CRandomTeamUI::FillTeamCombo() {
  auto* combo = As<DuiLib::CComboUI>(Find(L"Combo_chooseTeam"), L"Combo");
  if (combo != nullptr) {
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
      if (student == nullptr) continue;
      DuiLib::CDialogBuilder builder;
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
  int team = -1;
  if (name == L"btn_leftFlower" || name == L"btn_SinFlower") team = 0;
  if (name == L"btn_rightFlower") team = 1;
  if (name == L"btn_smwk_flower") team = m_panelTeam;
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
  m_deps.timers->Kill(tip, kTimerPraise);
  m_deps.timers->Set(tip, kTimerPraise, 2000);
}

bool CRandomTeamUI::OnFlowerTipEvent(void* param) {
  auto* event = static_cast<DuiLib::TEventUI*>(param);
  if (event->Type != DuiLib::UIEVENT_TIMER || event->wParam != kTimerPraise) return true;
  m_deps.timers->Kill(event->pSender, kTimerPraise);
  event->pSender->SetVisible(false);
  return true;
}

void CRandomTeamUI::MinimizeToPanel() {
  FinishDrawing();
  if (DuiLib::CControlUI* setting = Find(L"btn_BeginTeam_setting")) setting->SetEnabled(true);
  m_deps.timers->Kill(Find(L"BeginTeam"), kTimerWalk);
  DuiLib::CControlUI* dialog = Find(L"beginTeam_dialog");
  DuiLib::CControlUI* panel = Find(L"SmallWs_afterTeam");
  if (dialog == nullptr || panel == nullptr) return;
  RECT window{};
  ::GetClientRect(GetHWND(), &window);
  const int dialogRight = dialog->GetPos().right > 0 ? dialog->GetPos().right : window.right;
  dialog->SetVisible(false);
  panel->SetVisible(true);
  if (auto* combo = As<DuiLib::CComboUI>(Find(L"Combo_chooseTeam"), L"Combo")) combo->SelectItem(0, false);
  panel->SetFloat(true);
  panel->SetFixedWidth(210);
  panel->SetFixedHeight(m_panelHeight);
  const RECT place{dialogRight - m_anchorWidth - 210, m_anchorTop, dialogRight - m_anchorWidth, m_anchorTop + 683};
  panel->SetFloatPos(place);
  panel->SetPos(place);
  panel->Invalidate();
}

void CRandomTeamUI::RestoreFromPanel() {
  if (DuiLib::CControlUI* panel = Find(L"SmallWs_afterTeam")) panel->SetVisible(false);
  if (DuiLib::CControlUI* dialog = Find(L"beginTeam_dialog")) dialog->SetVisible(true);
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
  m_panelTeam = team;
}

// The settings go beside the tool column on the right, wherever the column is.
void CRandomTeamUI::ShowSettingDialog() {
  CRandTeamFirstDialogUI* dialog = CRandTeamFirstDialogUI::Existing();
  if (dialog == nullptr || dialog->GetHWND() == nullptr) return;
  ::ShowWindow(dialog->GetHWND(), SW_SHOW);
  ::SetFocus(dialog->GetHWND());
  ::MoveWindow(dialog->GetHWND(), m_screen.right - m_anchorWidth - team_layout::kSettingsWidth, m_anchorTop,
             team_layout::kSettingsWidth, team_layout::kSettingsHeight, TRUE);
}

void CRandomTeamUI::ReportToTeacher(const std::wstring& content) {
  HWND show = SlideShow().SlideShowWindow();
  m_deps.messageBox(show != nullptr ? show : GetHWND(), content);
}

bool CRandomTeamUI::IsDrawingOrPanelVisible() const {
  for (const wchar_t* name : {L"beginTeam_dialog", L"SmallWs_afterTeam"}) {
    if (DuiLib::CControlUI* control = Find(name); control != nullptr && control->IsVisible()) return true;
  }
  return false;
}

void CRandomTeamUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  const std::wstring type = msg.sType.Str();
  const std::wstring name = msg.pSender->GetName().Str();
  if (type == L"itemselect" && name == L"Combo_chooseTeam") {
    OnChooseTeam();
    return;
  }
  auto* option = As<DuiLib::COptionUI>(msg.pSender, L"Option");
  if (type == L"selectchanged" && option != nullptr && option->IsSelected()) {
    OnLeftBarSelect(msg.pSender);
    return;
  }
  if (type != L"click") return;
  if (name == L"btn_BeginTeam_close" || name == L"btn_smwk_close") {
    TraceNotice(msg);
    CloseBoth();
  } else if (name == L"btn_BeginTeam_setting" || name == L"btn_smwk_setting") {
    TraceNotice(msg);
    ShowSettingDialog();
  } else if (name == L"btn_BeginTeam_min") {
    TraceNotice(msg);
    MinimizeToPanel();
  } else if (name == L"btn_smwk_max") {
    TraceNotice(msg);
    RestoreFromPanel();
  } else if (name == L"btn_leftFlower" || name == L"btn_rightFlower" || name == L"btn_SinFlower" ||
             name == L"btn_smwk_flower" || name == L"mulLeftBar_flower") {
    OnFlowerClick(msg.pSender);
  }
}

LRESULT CRandomTeamUI::ResponseDefaultKeyEvent(WPARAM key) {
  if (key == VK_ESCAPE) {
    CloseBoth();
    return TRUE;
  }
  return FALSE;
}

LRESULT CRandomTeamUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  handled = FALSE;
  switch (message) {
    case kMessageNoRoster:
      handled = TRUE;
      ReportToTeacher(Text(211024));
      CloseBoth();
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        handled = TRUE;
        CloseBoth();
      }
      return 0;
    case WM_LBUTTONDOWN:
      return OnButtonDown(lParam, handled);
    case WM_MOUSEMOVE:
      return OnMouseMove(wParam, lParam, handled);
    case WM_LBUTTONUP:
      if (m_dragging) {
        ::ReleaseCapture();
        m_dragging = false;
        handled = TRUE;
      }
      return 0;
    case WM_TOUCH:
      return OnTouch(wParam, lParam, handled);
    default:
      return 0;
  }
}

LRESULT CRandomTeamUI::OnButtonDown(LPARAM lParam, BOOL& handled) {
  m_lastPoint = PointOf(lParam);
  DuiLib::CControlUI* panel = Find(L"SmallWs_afterTeam");
  if (panel == nullptr || !panel->IsVisible() || !Inside(Find(L"smwk_htcaption"), m_lastPoint)) {
    m_lastPoint = POINT{};
    return 0;
  }
  ::SetCapture(GetHWND());
  handled = TRUE;
  if (panel->GetParent() == nullptr) return 0;
  m_dragBounds = panel->GetParent()->GetPos();
  m_dragging = true;
  return 0;
}

LRESULT CRandomTeamUI::OnMouseMove(WPARAM wParam, LPARAM lParam, BOOL& handled) {
  if (wParam != MK_LBUTTON || !m_dragging) return 0;
  DuiLib::CControlUI* panel = Find(L"SmallWs_afterTeam");
  if (panel == nullptr) return 0;
  const POINT point = PointOf(lParam);
  const RECT& pos = panel->GetPos();
  int left = std::max<int>(pos.left + (point.x - m_lastPoint.x), m_dragBounds.left);
  int top = std::max<int>(pos.top + (point.y - m_lastPoint.y), m_dragBounds.top);
  const int width = panel->GetFixedWidth();
  const int height = m_panelHeight;
  if (left + width >= m_dragBounds.right) left = m_dragBounds.right - width;
  if (top + height >= m_dragBounds.bottom) top = m_dragBounds.bottom - height;
  if (panel->IsVisible()) {
    const RECT place{left, top, left + width, top + height};
    panel->SetFloatPos(place);
    panel->SetPos(place);
    panel->Invalidate();
    if (auto* tabs = As<DuiLib::CTabLayoutUI>(Find(L"smwk_tab"), L"TabLayout")) tabs->SelectItem(m_panelTeam);
  }
  m_lastPoint = point;
  handled = TRUE;
  return 0;
}

LRESULT CRandomTeamUI::OnTouch(WPARAM wParam, LPARAM lParam, BOOL& handled) {
  DuiLib::CControlUI* panel = Find(L"SmallWs_afterTeam");
  DuiLib::CControlUI* many = Find(L"mulTeam");
  if (!((panel != nullptr && panel->IsVisible()) || (many != nullptr && many->IsVisible()))) return 0;
  handled = TRUE;
  auto* tabs = As<DuiLib::CTabLayoutUI>(Find(L"smwk_tab"), L"TabLayout");
  auto* bar = As<DuiLib::CContainerUI>(Find(L"mulLeftBar_list"), L"Container");
  for (const team_input::STouch& touch : team_input::ReadTouches(GetHWND(), wParam, lParam)) {
    const POINT point = touch.point;
    if (touch.flags & TOUCHEVENTF_DOWN) {
      DuiLib::CContainerUI* list = nullptr;
      if (Inside(Find(L"smwk_list"), point) && tabs != nullptr) {
        list = As<DuiLib::CContainerUI>(tabs->GetItemAt(tabs->GetCurSel()), L"Container");
      } else if (Inside(bar, point)) {
        list = bar;
      }
      if (list != nullptr) m_touches[touch.id] = {list, point};
      continue;
    }
    auto it = m_touches.find(touch.id);
    if (it == m_touches.end()) continue;
    if (touch.flags & TOUCHEVENTF_UP) {
      m_touches.erase(it);
      continue;
    }
    const SIZE scroll = it->second.list->GetScrollPos();
    it->second.list->SetScrollPos({scroll.cx, scroll.cy - (point.y - it->second.point.y)});
    it->second.point = point;
  }
  return 0;
}
