/*
 * Drives the panels from a table: Buttons() names a panel's controls with their codes, DoInit
 * hooks the controls that exist, and OnButton turns their clicks into listener calls. A click on
 * btnRegister, for instance, sets kind to 171 and fires secondListeners, while btnLogin sets 170
 * and fires the click listener. The drive's login panel also follows the explorer's visibility to
 * decide whether to paint its shadow.
 */
#include "resource/listbar/bar/list_bar_panels.h"

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/dui/dui_string.h"

void CListBarPanel::DoInit() {
  CListBarLayout::DoInit();
  for (const SPanelButton& button : Buttons()) {
    DuiLib::CControlUI* control = FindSubControl(button.name);
    if (control == nullptr) continue;
    // The entry is captured by value because the vector returned by Buttons() ends with this loop;
    // its name stays valid as it points to a string literal.
    control->OnNotify += DuiLib::CDelegate(this, [this, button](void* msg) { return OnButton(button, msg); });
  }
}

bool CListBarPanel::OnButton(const SPanelButton& button, void* param) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
  if (msg->sType != L"click") return true;
  if (button.code == 0) {
    FireClick(*msg);
    return true;
  }
  // The code is written before the listeners run, so a handler can read from kind which button was
  // pressed.
  kind = button.code;
  DuiLib::CDuiString empty;
  if (button.second) {
    if (!secondListeners.IsEmpty()) secondListeners(&empty);
  } else if (!m_clickListeners.IsEmpty()) {
    // Listeners reached here get the address of a local string, not a TNotifyUI, and it is valid
    // only during the call.
    m_clickListeners(&empty);
  }
  return true;
}

CListBarLoginLayout::CListBarLoginLayout() {
  CEventBus::GetInstance()->Subscribe(event_id::kGroupExplorerVisible,
                                      MakeEventDelegate(this, &CListBarLoginLayout::OnExplorerShown));
}

CListBarLoginLayout::~CListBarLoginLayout() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kGroupExplorerVisible,
                                        MakeEventDelegate(this, &CListBarLoginLayout::OnExplorerShown));
}

bool CListBarLoginLayout::OnExplorerShown(SEventRecord* record) {
  m_shadowShown = record != nullptr && record->first != 0;
  Invalidate();
  return true;
}

void CListBarLoginLayout::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (DuiLib::EqualNoCase(name, L"normalshadow")) m_shadow = value;
  CListBarPanel::SetAttribute(name, value);
}

void CListBarLoginLayout::PaintStatusImage(HDC hDC) {
  CListBarPanel::PaintStatusImage(hDC);
  // Painted after the base's status image, so the shadow lies on top of it.
  if (m_shadowShown && !m_shadow.IsEmpty()) DrawImage(hDC, m_shadow.Str().c_str());
}

std::vector<CListBarPanel::SPanelButton> CListBarLoginLayout::Buttons() const {
  return {{L"btnLogin", kLoginPageCode, false}, {L"btnRegister", kRegisterPageCode, true}};
}

std::vector<CListBarPanel::SPanelButton> CListBarSchoolLoginLayout::Buttons() const {
  return {{L"btnLogin", kLoginPageCode, false}, {L"btnRegister", kRegisterPageCode, true}};
}

// The choice writes the school page's own code: 171 is the registration page's.
std::vector<CListBarPanel::SPanelButton> CListBarSchoolChoseLayout::Buttons() const {
  return {{L"btnSchoolChose", kSchoolChoicePageCode, true}};
}

std::vector<CListBarPanel::SPanelButton> CListBarSelectChapterLayout::Buttons() const {
  // Code 0 makes OnButton forward the real notification and leave kind at the -1 set in the
  // constructor.
  return {{L"btnSelectChapter", 0, false}};
}
