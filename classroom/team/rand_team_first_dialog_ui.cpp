/*
 * Runs the settings window of the team picker, where two number wheels give the team count and the
 * members per team, and the members can be split into boys and girls. Mouse, keyboard and touch
 * input all end in ScrollWheel, which keeps a wheel's stored offset and its list together. A
 * changed member count travels as a notification through Notify to OnNoSexChanged, which renews
 * the split. OnStartTeam checks the numbers against m_studentCount and hands a copy of the
 * settings to CRandomTeamUI. InitWindow must run first, as it finds the controls and fills the
 * wheels.
 */
#include "classroom/team/rand_team_first_dialog_ui.h"

#include <string>

#include "classroom/team/random_team_ui.h"
#include "classroom/team/team_layout.h"
#include "classroom/team/window_input.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/scroll_bar_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/messages.h"
#include "platform/win/touch_input.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

using team_input::Inside;
using team_input::PointOf;
using team_input::TraceNotice;

using team_layout::kWheelStep;

// 19, 20, then 1 to 20, then 1, 2: the wheel shows its neighbours on both sides.
constexpr int kWheelLabels[24] = {19, 20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 1, 2};

// The ancestor counts as being within itself, and a null control is within nothing.
bool Within(const DuiLib::CControlUI* control, const DuiLib::CControlUI* ancestor) {
  for (; control != nullptr; control = control->GetParent()) {
    if (control == ancestor) return true;
  }
  return false;
}

}  // namespace

CRandTeamFirstDialogUI* CRandTeamFirstDialogUI::s_instance = nullptr;

// Creates the dialog on first use, and again after OnFinalMessage has destroyed the last one.
// Existing is the way to ask without creating.
CRandTeamFirstDialogUI* CRandTeamFirstDialogUI::GetInstance() {
  if (s_instance == nullptr) s_instance = new CRandTeamFirstDialogUI;
  return s_instance;
}

CRandTeamFirstDialogUI* CRandTeamFirstDialogUI::Existing() { return s_instance; }

void CRandTeamFirstDialogUI::OnFinalMessage(HWND) {
  // The shared pointer is cleared before the object goes, so that Existing cannot return a deleted
  // dialog. Nothing may touch a member after the delete.
  if (s_instance == this) s_instance = nullptr;
  delete this;
}

void CRandTeamFirstDialogUI::InitWindow() {
  // Windows sends WM_TOUCH, which OnTouch needs, only to windows registered for it.
  RegisterTouchWindow(GetHWND(), 0);
  auto find = [this](const wchar_t* name) { return m_PaintManager.FindControl(name); };
  // The pointer from GetInterface is untyped, so the interface name and the cast must agree. A
  // control the skin lacks stays null, which later code checks for.
  auto option = [&find](const wchar_t* name) {
    DuiLib::CControlUI* control = find(name);
    return control != nullptr ? static_cast<DuiLib::COptionUI*>(control->GetInterface(L"Option")) : nullptr;
  };
  m_dialog = find(L"SetTeam_dialog");
  m_captainOption = option(L"opt_setCaptain");
  m_noSexOption = option(L"opt_noSex");
  m_showLayout = find(L"SetTeam_show_lay");
  m_hideLayout = find(L"SetTeam_hide_lay");
  m_ratioLayout = find(L"BoyToGirlRatio_lay");
  m_noSexLayout = find(L"NoSexPickUp_lay");
  m_boyButton = find(L"Btn_boyNum");
  m_girlButton = find(L"Btn_girlNum");
  m_startButton = find(L"Btn_StartTeam");
  auto asList = [&find](const wchar_t* name) {
    DuiLib::CControlUI* control = find(name);
    return control != nullptr ? static_cast<DuiLib::CContainerUI*>(control->GetInterface(L"Container")) : nullptr;
  };
  m_count.list = asList(L"SetTeamCount_lay");
  m_members.list = asList(L"SetTeamMember_lay");
  // Naming and pictures of teams are offered but have no effect: they stay off.
  for (const wchar_t* name : {L"opt_setTeamName", L"opt_SetPic"}) {
    if (DuiLib::CControlUI* control = find(name)) control->SetEnabled(false);
  }
  // The start button stays off until EnableStart is called with true.
  EnableStart(false);
  // The wheels scroll only as far as their laid-out content reaches.
  m_PaintManager.Paint();
  FillNumberWheel(m_count);
  FillNumberWheel(m_members);
  // The wheel starts at 1, so 0 differs from it and the first OnNoSexChanged is sure to work out a
  // split.
  m_membersAtLastSplit = 0;
}

void CRandTeamFirstDialogUI::EnableStart(bool enable) {
  if (m_startButton != nullptr) m_startButton->SetEnabled(enable);
}

// The flags come from members, not from the option controls, so OnStartTeam copies the options'
// states before calling this.
TeamDrawSettings CRandTeamFirstDialogUI::Settings() const {
  TeamDrawSettings settings;
  settings.teamCount = m_count.value;
  settings.membersPerTeam = m_members.value;
  settings.boysPerTeam = m_boysPerTeam;
  settings.girlsPerTeam = m_girlsPerTeam;
  settings.noSex = m_noSex;
  settings.captain = m_captain;
  return settings;
}

void CRandTeamFirstDialogUI::FillNumberWheel(SNumberWheel& wheel) {
  // The value is set even when the list is missing, so the settings still hold a usable number.
  wheel.value = 1;
  wheel.firstScroll = true;
  wheel.mouseOver = false;
  if (wheel.list == nullptr) return;
  wheel.list->RemoveAll();
  for (int value : kWheelLabels) {
    auto* label = new DuiLib::CLabelUI;
    wchar_t text[8];
    swprintf(text, 8, value >= 10 ? L"%d" : L"0%d", value);
    label->SetText(text);
    label->SetFixedWidth(118);
    label->SetFixedHeight(kWheelStep);
    label->SetAttribute(L"align", L"center");
    label->SetFont(362000);
    label->SetAttribute(L"textcolor", L"#FF333333");
    wheel.list->Add(label);
  }
  wheel.list->EnableScrollBar(true);
  m_PaintManager.Paint();
  // This is only a starting place: while firstScroll is set, the next scroll event makes Notify
  // move the wheel to kWheelStep, the offset of value 1.
  ScrollWheel(wheel, 36);
}

void CRandTeamFirstDialogUI::ScrollWheel(SNumberWheel& wheel, int y) {
  wheel.y = y;
  if (wheel.list != nullptr) wheel.list->SetScrollPos({0, y});
}

void CRandTeamFirstDialogUI::StepWheel(SNumberWheel& wheel, bool down) {
  const team_layout::SWheelStep step = team_layout::StepWheel(wheel.y, wheel.value, down);
  wheel.value = step.value;
  ScrollWheel(wheel, step.y);
  // Only when the split is on show does it follow a step at once. In the other layouts
  // m_membersAtLastSplit falls behind, and OnStartTeam catches up. Notifying there would also
  // change the window's height through OnNoSexChanged.
  if (&wheel == &m_members && m_height == team_layout::kSettingsApartHeight) MembersChanged();
}

void CRandTeamFirstDialogUI::DragWheelTo(SNumberWheel& wheel, POINT point) {
  // Sideways movement changes nothing, so it causes no scrolling and no notification.
  if (point.y == wheel.dragPoint.y) return;
  ScrollWheel(wheel, team_layout::DragWheel(wheel.y, wheel.dragPoint.y, point.y));
  wheel.dragPoint = point;
  // The split on show follows the member wheel during the drag; the team count takes its value
  // only when SnapWheel runs at the end.
  if (&wheel == &m_members) {
    wheel.value = team_layout::WheelValueAt(wheel.y);
    MembersChanged();
  }
}

void CRandTeamFirstDialogUI::SnapWheel(SNumberWheel& wheel) {
  wheel.value = team_layout::WheelValueAt(wheel.y);
  // Value v rests at offset v steps although its label is at index v + 1, so one neighbour shows
  // above it. At value 1 the top row is the 20 at index 1 and the 1 comes below it.
  ScrollWheel(wheel, kWheelStep * wheel.value);
  if (&wheel == &m_members) MembersChanged();
}

CRandTeamFirstDialogUI::SNumberWheel* CRandTeamFirstDialogUI::WheelAt(POINT point) {
  if (Inside(m_count.list, point)) return &m_count;
  if (Inside(m_members.list, point)) return &m_members;
  return nullptr;
}

// The member count moved: the split of boys and girls follows it.
void CRandTeamFirstDialogUI::MembersChanged() {
  // Sent as if the option had changed, so turning the wheel and toggling the option share one
  // path. Without the option there is no notification.
  if (m_noSexOption != nullptr) m_PaintManager.SendNotify(m_noSexOption, L"selectchanged");
}

LRESULT CRandTeamFirstDialogUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  handled = FALSE;
  switch (message) {
    case WM_MOUSEWHEEL:
      return OnMouseWheel(wParam, handled);
    case WM_KEYDOWN:
      return OnKeyDown(wParam, handled);
    case WM_LBUTTONDOWN:
      return OnButtonDown(lParam, handled);
    case WM_MOUSEMOVE:
      // The exact comparison means that a drag pauses while Shift, Ctrl or another mouse button is
      // also down.
      if (wParam == MK_LBUTTON) {
        for (SNumberWheel* wheel : {&m_count, &m_members}) {
          if (wheel->captured) DragWheelTo(*wheel, PointOf(lParam));
        }
      }
      return 0;
    case WM_LBUTTONUP:
      for (SNumberWheel* wheel : {&m_count, &m_members}) {
        if (!wheel->captured) continue;
        wheel->captured = false;
        ::ReleaseCapture();
        // The drag may have stopped between two numbers, so the wheel is brought to rest on one.
        SnapWheel(*wheel);
      }
      return 0;
    case WM_TOUCH:
      return OnTouch(wParam, lParam, handled);
    default:
      return 0;
  }
}

LRESULT CRandTeamFirstDialogUI::OnMouseWheel(WPARAM wParam, BOOL& handled) {
  // The wheel under the mouse is known from the enter and leave notifications in Notify, not from
  // the message's coordinates.
  SNumberWheel* wheel = m_count.mouseOver ? &m_count : m_members.mouseOver ? &m_members : nullptr;
  if (wheel == nullptr) return 0;
  // The high word is signed: 0xFF88 must be read as -120, not 65416, to mean downward. A message
  // moves one step, however large its amount.
  const short delta = static_cast<short>(wParam >> 16);
  if (delta != 0) StepWheel(*wheel, delta < 0);
  handled = TRUE;
  return 0;
}

LRESULT CRandTeamFirstDialogUI::OnKeyDown(WPARAM key, BOOL& handled) {
  if (key == VK_ESCAPE) {
    handled = TRUE;
    CRandomTeamUI::CloseBoth();
    return 0;
  }
  const bool back = key == VK_LEFT || key == VK_UP;
  const bool forward = key == VK_RIGHT || key == VK_DOWN;
  if (!back && !forward) return 0;
  DuiLib::CControlUI* focus = m_PaintManager.GetFocus();
  // The arrow keys turn a wheel only when the keyboard focus is inside it; otherwise they are left
  // unhandled.
  for (SNumberWheel* wheel : {&m_count, &m_members}) {
    if (wheel->list == nullptr || !Within(focus, wheel->list)) continue;
    StepWheel(*wheel, forward);
    handled = TRUE;
  }
  return 0;
}

LRESULT CRandTeamFirstDialogUI::OnButtonDown(LPARAM lParam, BOOL& handled) {
  const POINT point = PointOf(lParam);
  DuiLib::CControlUI* caption = m_PaintManager.FindControl(L"st_htcaption");
  // A press on the drawn caption is turned into a press on a real title bar, so Windows itself
  // moves the window. That message carries screen coordinates, hence the conversion.
  if (Inside(caption, point) && m_dialog != nullptr && m_dialog->IsVisible()) {
    POINT screen = point;
    ::ClientToScreen(GetHWND(), &screen);
    ::PostMessage(GetHWND(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    handled = TRUE;
    return 0;
  }
  if (SNumberWheel* wheel = WheelAt(point)) {
    ::SetCapture(GetHWND());
    // With the mouse captured, the moves and the release still arrive here when the pointer leaves
    // the window, so the wheel gets snapped.
    wheel->captured = true;
    wheel->dragPoint = point;
  }
  return 0;
}

LRESULT CRandTeamFirstDialogUI::OnTouch(WPARAM wParam, LPARAM lParam, BOOL& handled) {
  handled = TRUE;
  // A touch is tied to the wheel it went down on by its id, so two fingers can turn both wheels at
  // once and a finger may slide off its wheel. Touches that began elsewhere are not in the map and
  // are skipped.
  for (const team_input::STouch& touch : team_input::ReadTouches(GetHWND(), wParam, lParam)) {
    if (touch.flags & TOUCHEVENTF_DOWN) {
      SNumberWheel* wheel = Inside(m_members.list, touch.point)  ? &m_members
                            : Inside(m_count.list, touch.point) ? &m_count
                                                                : nullptr;
      if (wheel == nullptr) continue;
      wheel->dragPoint = touch.point;
      m_touches[touch.id] = wheel;
      continue;
    }
    auto it = m_touches.find(touch.id);
    if (it == m_touches.end()) continue;
    if (touch.flags & TOUCHEVENTF_MOVE) {
      DragWheelTo(*it->second, touch.point);
    } else if (touch.flags & TOUCHEVENTF_UP) {
      SnapWheel(*it->second);
      m_touches.erase(it);
    }
  }
  return 0;
}

LRESULT CRandTeamFirstDialogUI::ResponseDefaultKeyEvent(WPARAM key) {
  if (key == VK_ESCAPE) {
    CRandomTeamUI::CloseBoth();
    return TRUE;
  }
  return FALSE;
}

void CRandTeamFirstDialogUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  const std::wstring type = msg.sType.Str();
  const std::wstring name = msg.pSender->GetName().Str();
  if (type == L"mouseenter" || type == L"mouseleave") {
    if (msg.pSender == m_count.list) m_count.mouseOver = type == L"mouseenter";
    if (msg.pSender == m_members.list) m_members.mouseOver = type == L"mouseenter";
    return;
  }
  if (type == L"scroll") {
    // The first scroll event of a wheel settles it on its first value.
    for (SNumberWheel* wheel : {&m_count, &m_members}) {
      // Only the first event is acted on, or the wheel could never leave value 1. The sender may
      // be the list or its scroll bar.
      if (wheel->list == nullptr || !wheel->firstScroll) continue;
      if (msg.pSender != wheel->list && msg.pSender != wheel->list->GetVerticalScrollBar()) continue;
      wheel->firstScroll = false;
      ScrollWheel(*wheel, kWheelStep);
    }
    return;
  }
  if (type == L"selectchanged" && msg.pSender == m_noSexOption) {
    TraceNotice(msg);
    OnNoSexChanged();
    return;
  }
  if (type != L"click") return;
  TraceNotice(msg);
  if (name == L"btn_SetTeam_expand") {
    Expand();
  } else if (name == L"btn_SetTeamHasSex_pickup" || name == L"btn_SetTeamNoSex_pickup") {
    Collapse();
  } else if (msg.pSender == m_boyButton || msg.pSender == m_girlButton) {
    OnRatioClick(msg.pSender == m_boyButton);
  } else if (msg.pSender == m_startButton) {
    OnStartTeam();
  } else if (name == L"btn_SetTeam_close") {
    OnCloseClick();
  }
}

// A missing option counts as selected, so no split is shown.
bool CRandTeamFirstDialogUI::NoSexSelected() const { return m_noSexOption == nullptr || m_noSexOption->IsSelected(); }

void CRandTeamFirstDialogUI::Expand() {
  if (m_showLayout != nullptr) m_showLayout->SetVisible(false);
  if (m_hideLayout != nullptr) m_hideLayout->SetVisible(true);
  m_noSex = NoSexSelected();
  if (m_ratioLayout != nullptr) m_ratioLayout->SetVisible(!m_noSex);
  if (m_noSexLayout != nullptr) m_noSexLayout->SetVisible(m_noSex);
  SetHeight(m_noSex ? team_layout::kSettingsHeight : team_layout::kSettingsApartHeight);
}

void CRandTeamFirstDialogUI::Collapse() {
  if (m_showLayout != nullptr) m_showLayout->SetVisible(true);
  if (m_hideLayout != nullptr) m_hideLayout->SetVisible(false);
  SetHeight(team_layout::kSettingsCollapsedHeight);
}

void CRandTeamFirstDialogUI::SetHeight(int height) {
  // The height is remembered because StepWheel uses it to tell whether the split is on show. The
  // window's top left corner and its width stay.
  m_height = height;
  RECT window{};
  ::GetWindowRect(GetHWND(), &window);
  ::MoveWindow(GetHWND(), window.left, window.top, window.right - window.left, height, TRUE);
}

void CRandTeamFirstDialogUI::OnNoSexChanged() {
  m_noSex = NoSexSelected();
  // The split is worked out only when the count has changed, so a ratio set by hand survives
  // toggling the option. An odd member goes to the girls: 5 gives 2 boys and 3 girls.
  if (m_members.value != m_membersAtLastSplit) {
    m_membersAtLastSplit = m_members.value;
    m_boysPerTeam = m_members.value / 2;
    m_girlsPerTeam = m_members.value - m_boysPerTeam;
    if (m_boyButton != nullptr) m_boyButton->SetText(std::to_wstring(m_boysPerTeam).c_str());
    if (m_girlButton != nullptr) m_girlButton->SetText(std::to_wstring(m_girlsPerTeam).c_str());
  }
  if (m_ratioLayout != nullptr) m_ratioLayout->SetVisible(!m_noSex);
  if (m_noSexLayout != nullptr) m_noSexLayout->SetVisible(m_noSex);
  SetHeight(m_noSex ? team_layout::kSettingsHeight : team_layout::kSettingsApartHeight);
}

void CRandTeamFirstDialogUI::OnRatioClick(bool boys) {
  const int members = m_members.value;
  if (boys) {
    // The clicked number goes up by one, wraps to 0 past the member count, and the other takes the
    // rest. With 4 members, 2 boys become 3 with 1 girl, then 4 with none, then 0 with 4 girls.
    m_boysPerTeam = m_boysPerTeam + 1 > members ? 0 : m_boysPerTeam + 1;
    m_girlsPerTeam = members - m_boysPerTeam;
  } else {
    m_girlsPerTeam = m_girlsPerTeam + 1 > members ? 0 : m_girlsPerTeam + 1;
    m_boysPerTeam = members - m_girlsPerTeam;
  }
  if (m_boyButton != nullptr) m_boyButton->SetText(std::to_wstring(m_boysPerTeam).c_str());
  if (m_girlButton != nullptr) m_girlButton->SetText(std::to_wstring(m_girlsPerTeam).c_str());
}

void CRandTeamFirstDialogUI::OnStartTeam() {
  if (m_captainOption != nullptr) m_captain = m_captainOption->IsSelected();
  if (m_noSexOption != nullptr) m_noSex = m_noSexOption->IsSelected();
  CRandomTeamUI* picker = CRandomTeamUI::Existing();
  if (picker == nullptr) return;
  // All teams must be filled: 30 students are enough for 6 teams of 5 but not for 6 of 6, which
  // needs 36. The teacher is then told the number of students and no drawing starts.
  if (m_studentCount < m_count.value * m_members.value) {
    const std::wstring content = std::wstring(DuiLib::CLanguage::GetText(211023).Str()) + std::to_wstring(m_studentCount);
    picker->ReportToTeacher(content);
    return;
  }
  // A member count turned while the split was out of sight still gets its split,
  // so the boys and girls per team always add up to the members.
  if (!m_noSex && m_membersAtLastSplit != m_members.value) OnNoSexChanged();
  picker->StartDrawing(Settings());
}

void CRandTeamFirstDialogUI::OnCloseClick() {
  CRandomTeamUI* picker = CRandomTeamUI::Existing();
  // While a drawing or its panel is showing, only this window is hidden and its settings are kept;
  // otherwise both windows are closed.
  if (picker == nullptr || !picker->IsDrawingOrPanelVisible()) {
    CRandomTeamUI::CloseBoth();
    return;
  }
  ::ShowWindow(GetHWND(), SW_HIDE);
}
