#include "classroom/tools/subject_container_ui.h"

#include "platform/dui/dialog_builder.h"
#include "platform/dui/option_ui.h"

namespace {

constexpr wchar_t kLeftBanner[] = L"file='ScreenTool\\subjects\\left_banner_hat_normal.png' corner='10,10,10,10'";
constexpr wchar_t kRightBanner[] = L"file='ScreenTool\\subjects\\right_banner_hat_normal.png' corner='10,10,10,10'";

void SetBanner(DuiLib::COptionUI* option, const wchar_t* image) {
  for (const wchar_t* state : {L"normalimage", L"hotimage", L"pushedimage"}) option->SetAttribute(state, image);
}

}  // namespace

void CSubjectContainerUI::Init() {
  DuiLib::CContainerUI::Init();
  if (m_pBody) return;
  DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* content = builder.Create(L"ScreenTool\\SubjectContainer.xml", nullptr, nullptr, m_pManager);
  if (!content) return;
  Add(content);
  m_pLeftOption = dynamic_cast<DuiLib::COptionUI*>(FindSubControl(L"left_opt"));
  m_pRightOption = dynamic_cast<DuiLib::COptionUI*>(FindSubControl(L"right_opt"));
  m_pBody = dynamic_cast<DuiLib::CContainerUI*>(FindSubControl(L"view"));
  for (DuiLib::COptionUI* option : {m_pLeftOption, m_pRightOption}) {
    if (option) option->OnNotify += DuiLib::MakeDelegate(this, &CSubjectContainerUI::OnOptionNotify);
  }
  SetSide(true);
  if (m_pLeftOption) ApplyExpansion(m_pLeftOption);
}

bool CSubjectContainerUI::OnOptionNotify(void* message) {
  auto* notify = static_cast<DuiLib::TNotifyUI*>(message);
  if (notify->sType == L"selectchanged") ApplyExpansion(static_cast<DuiLib::COptionUI*>(notify->pSender));
  return true;
}

void CSubjectContainerUI::ApplyExpansion(DuiLib::COptionUI* option) {
  const bool expanded = option->IsSelected();
  if (m_pBody) m_pBody->SetVisible(expanded);
  // An open section is as tall as its header and its groups, so the sections below it follow it.
  int height = option->GetFixedHeight();
  for (int index = 0; expanded && m_pBody && index < m_pBody->GetCount(); ++index) {
    height += m_pBody->GetItemAt(index)->GetFixedHeight();
  }
  SetFixedHeight(height);
  // Both headers show one state whichever side the column is on.
  for (DuiLib::COptionUI* other : {m_pLeftOption, m_pRightOption}) {
    if (other && other != option && other->IsSelected() != expanded) other->Selected(expanded, false);
  }
}

bool CSubjectContainerUI::IsExpanded() const { return m_pLeftOption && m_pLeftOption->IsSelected(); }

void CSubjectContainerUI::Expand() {
  if (m_pLeftOption) m_pLeftOption->Selected(true);
}

void CSubjectContainerUI::SetTitle(const std::wstring& title) {
  m_title = title;
  for (DuiLib::COptionUI* option : {m_pLeftOption, m_pRightOption}) {
    if (option) option->SetText(title.c_str());
  }
}

void CSubjectContainerUI::SetSide(bool left) {
  if (m_pLeftOption) m_pLeftOption->SetVisible(left);
  if (m_pRightOption) m_pRightOption->SetVisible(!left);
}

void CSubjectContainerUI::ApplyBannerImages() {
  if (!m_pRightOption || !m_pLeftOption) return;
  SetBanner(m_pLeftOption, kLeftBanner);
  SetBanner(m_pRightOption, kRightBanner);
}
