/*
 * Runs the picker window: creates it and its settings dialog over the slide show, loads the
 * roster, and turns notifications, keys, mouse and touch into calls on the drawing and result
 * methods. GetInstance makes only the object; ShowFirstDialog makes the window, and OnFinalMessage
 * deletes the object along with it. SetAnchorRect has to come before ShowFirstDialog, which places
 * the settings by the anchor. Once there is a result, its panel can be dragged by the caption or
 * scrolled by touch, with m_dragging and m_touches holding the gesture between messages.
 */
#include "classroom/team/random_team_ui.h"

#include <algorithm>

#include "account/client/student_info_model.h"
#include "account/client/zv_cloud_user.h"
#include "app/controls/label_multi_ui.h"
#include "app/controls/message_box.h"
#include "app/controls/shell_providers.h"
#include "classroom/team/rand_team_first_dialog_ui.h"
#include "classroom/team/random_team_controls.h"
#include "classroom/team/random_team_item_ui.h"
#include "classroom/team/window_input.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/tab_layout_ui.h"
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

using random_team::As;
using random_team::Text;

// Written by SetDependencies and copied by the constructor, so a picker already made keeps the
// dependencies it started with.
SRandomTeamDeps& NextDeps() {
  static SRandomTeamDeps deps;
  return deps;
}

// The class roster of the signed-in teacher, with each student's head photo.
bool LoadRosterFromCloud(std::vector<SRosterStudent>& students) {
  CZVCloudUser* user = GetCloudUserService();
  std::vector<ModelHandle<IModel>> models;
  // A missing user or a failed decoding counts as no roster, whereas a class without students
  // still returns true.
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

// m_deps is declared before m_drawing, so it is ready when m_drawing takes its random source;
// swapping the two members would read a function not yet constructed.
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
  // The settings dialog is owned by the picker window and is closed first. Both are checked for a
  // window, since the objects can exist before their windows do.
  if (CRandTeamFirstDialogUI* dialog = CRandTeamFirstDialogUI::Existing()) {
    if (dialog->GetHWND() != nullptr) dialog->Close();
  }
  if (s_instance != nullptr && s_instance->GetHWND() != nullptr) s_instance->Close();
}

void CRandomTeamUI::OnFinalMessage(HWND) {
  // Cleared before the delete, so that the next GetInstance makes a new picker. Nothing may touch
  // a member after the delete.
  if (s_instance == this) s_instance = nullptr;
  delete this;
}

DuiLib::CControlUI* CRandomTeamUI::Find(const wchar_t* name) const { return m_PaintManager.FindControl(name); }

// Called back while a skin is being built. The view makes the comparison go by characters, not by
// pointer; null means the tag is not one of the picker's own.
DuiLib::CControlUI* CRandomTeamUI::CreateControl(const wchar_t* name) {
  const std::wstring_view tag(name);
  if (tag == CRandomTeamItemUI::kSkinTag) return new CRandomTeamItemUI;
  if (tag == CRandomTeamRightBarItemUI::kSkinTag) return new CRandomTeamRightBarItemUI;
  if (tag == L"LabelMulti") return new CLabelMultiUI;
  return nullptr;
}

void CRandomTeamUI::SetAnchorRect(const RECT& rect) {
  // A rectangle without width is ignored and the last anchor kept. Left 1840, right 1920 and top
  // 100 give a width of 80, a top of 100 and a column that is not at the left.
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
  // A later call reuses the window. It is created without a size and moved over the show just
  // below.
  if (GetHWND() == nullptr) {
    if (Create(show, L"RandomTeamUIWindow", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0) == nullptr) return;
  }
  ::MoveWindow(GetHWND(), m_screen.left, m_screen.top, width, height, TRUE);
  CRandTeamFirstDialogUI* dialog = CRandTeamFirstDialogUI::GetInstance();
  // With a screen from 0 to 1920 and a column 80 wide, the settings start at 80 when the column is
  // at the left, otherwise at 1840 less kSettingsWidth.
  const int left = m_anchorAtLeft ? m_screen.left + m_anchorWidth
                                  : m_screen.left + (width - m_anchorWidth - team_layout::kSettingsWidth);
  if (dialog->GetHWND() == nullptr) {
    dialog->Create(GetHWND(), L"RandomTeamFirstDialog", WS_POPUP | WS_VISIBLE, 0, left, m_anchorTop,
                   team_layout::kSettingsWidth, team_layout::kSettingsHeight);
    ::ShowWindow(dialog->GetHWND(), SW_HIDE);
  }
  // Comes after both windows are created: LoadStudents shows the hidden dialog on success and
  // posts to the picker's window on failure.
  LoadStudents();
  m_area = team_layout::DrawingAreaOnScreen(width, height, m_anchorWidth);
}

void CRandomTeamUI::InitWindow() {
  // Windows sends WM_TOUCH only to windows registered for it; without this OnTouch would not run.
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
  // Failure is posted, not reported here, so the message box and the closing run from the message
  // loop, after ShowFirstDialog has finished using the object.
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

// Clearing m_resultShown lets FinishDrawing run again. m_drawing has to take the new settings
// before ShowBeginTeam, because TeamCount and Members read them from it.
void CRandomTeamUI::StartDrawing(const TeamDrawSettings& settings) {
  m_resultShown = false;
  m_rebuildTiles = true;
  m_drawing.Start(settings);
  if (DuiLib::CControlUI* panel = Find(L"SmallWs_afterTeam")) panel->SetVisible(false);
  ShowBeginTeam();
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
  // An option that reports losing its selection is passed over, so only a newly selected one can
  // change the page.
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
      // The report comes before the closing, as the picker's window may be the owner of the box.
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
  // A drag starts only on the caption of a visible panel; other presses stay unhandled so that the
  // controls get them.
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
  // wParam has to be the left button alone; with Ctrl or Shift held it carries more bits and the
  // move is ignored.
  if (wParam != MK_LBUTTON || !m_dragging) return 0;
  DuiLib::CControlUI* panel = Find(L"SmallWs_afterTeam");
  if (panel == nullptr) return 0;
  const POINT point = PointOf(lParam);
  const RECT& pos = panel->GetPos();
  // The panel moves by the step since the last message and is then pushed back inside
  // m_dragBounds. With a right bound of 1920, a width of 210 and a left of 1800, the edge at 2010
  // is past the bound and left becomes 1710. The right and bottom checks come last, so they win
  // when the panel is larger than the bounds.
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
  // Touches are taken only while the panel or the many-team view is visible; otherwise the message
  // goes on unhandled.
  if (!((panel != nullptr && panel->IsVisible()) || (many != nullptr && many->IsVisible()))) return 0;
  handled = TRUE;
  auto* tabs = As<DuiLib::CTabLayoutUI>(Find(L"smwk_tab"), L"TabLayout");
  auto* bar = As<DuiLib::CContainerUI>(Find(L"mulLeftBar_list"), L"Container");
  for (const team_input::STouch& touch : team_input::ReadTouches(GetHWND(), wParam, lParam)) {
    const POINT point = touch.point;
    if (touch.flags & TOUCHEVENTF_DOWN) {
      DuiLib::CContainerUI* list = nullptr;
      if (Inside(Find(L"smwk_list"), point) && tabs != nullptr) {
        // The current page is stored, not the tab control, because the pages are what BuildPanel
        // gives scroll bars.
        list = As<DuiLib::CContainerUI>(tabs->GetItemAt(tabs->GetCurSel()), L"Container");
      } else if (Inside(bar, point)) {
        list = bar;
      }
      if (list != nullptr) m_touches[touch.id] = {list, point};
      continue;
    }
    auto it = m_touches.find(touch.id);
    // A touch that began outside both lists was not stored, so its moves scroll nothing.
    if (it == m_touches.end()) continue;
    if (touch.flags & TOUCHEVENTF_UP) {
      m_touches.erase(it);
      continue;
    }
    const SIZE scroll = it->second.list->GetScrollPos();
    // The content follows the finger: moving from y 400 to 370 raises the scroll position by 30.
    // The stored point is then replaced, so the next message adds only its own step.
    it->second.list->SetScrollPos({scroll.cx, scroll.cy - (point.y - it->second.point.y)});
    it->second.point = point;
  }
  return 0;
}
