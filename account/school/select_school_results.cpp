// The school selection pane's results: school answers, pages of rows, the
// pressed school and applying it.
#include <algorithm>

#include "account/client/zv_cloud_user.h"
#include "account/login/skin_control.h"
#include "account/profile/account_navigation.h"
#include "account/school/select_school_texts.h"
#include "account/school/select_school_window_ui.h"
#include "app/controls/more_button_layouts.h"
#include "cloud/decode/extended_list_decoders.h"
#include "core/events/event_bus.h"
#include "core/events/http_delegate.h"
#include "core/stream/byte_stream.h"
#include "net/download_result.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/utf8.h"

namespace {

using namespace school_selection;

constexpr DWORD kRowHotColor = 0xFF67A60D;
constexpr DWORD kRowColor = 0xFF000000;
constexpr DWORD kRowPressedColor = 0xFFDF0064;
constexpr DWORD kPressedBackground = 0xFFE7F8D8;
constexpr DWORD kReleasedBackground = 0xFFF6F8F6;
constexpr wchar_t kRowSkin[] = L"RightBar\\SchoolListItem.xml";
// The largest school list an answer may bring; more is not a list a teacher pages through.
constexpr int kMaxSchools = 100000;

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).Str(); }

}  // namespace

bool CSelectSchoolWindowUI::OnSchoolAnswer(void* param) {
  const auto* reply = static_cast<const CDownloadResult*>(param);
  if (!reply) return false;
  if (reply->code != 0) {
    HideBusy();
    m_smallTip->SetText(Text(kRequestFailed).c_str());
    return false;
  }
  CByteStream stream(1024);
  if (!ParseSchoolList(reply->data, &stream, static_cast<int>(reply->length))) return false;
  stream.position = 0;
  const int count = stream.ReadInt();
  if (count < 0 || count > kMaxSchools) return false;
  std::vector<SSchoolEntry> schools(static_cast<size_t>(count));
  for (SSchoolEntry& school : schools) {
    school.nodeId = stream.ReadInt64();
    school.name = stream.ReadWString();
    school.fullName = stream.ReadWString();
    school.address = stream.ReadWString();
    school.shortName = stream.ReadWString();
  }
  m_results = std::move(schools);
  m_rowsShown = 0;
  m_smallTip->SetText(Text(kResultHint).c_str());
  HideBusy();
  const bool pressedStays = std::any_of(m_results.begin(), m_results.end(),
                                        [this](const SSchoolEntry& school) { return school.nodeId == m_pressedNodeId; });
  if (!pressedStays) m_okButton->SetEnabled(false);
  if (m_results.empty()) {
    ShowResultState(s_lastKeyword.empty() ? 2 : 1);
    return false;
  }
  ShowResultState(0);
  ClearRows();
  return AddRows(kSchoolPageRows);
}

void CSelectSchoolWindowUI::ShowResultState(int state) {
  m_listLayout->SetVisible(state == 0);
  m_noResultLayout->SetVisible(state != 0);
  if (state != 0) m_noResultLabel->SetText(Text(state == 1 ? kNoResultWithKeyword : kNoResultWithoutKeyword).c_str());
}

bool CSelectSchoolWindowUI::AddRows(int count) {
  const int end = std::min<int>(m_rowsShown + count, static_cast<int>(m_results.size()));
  for (int index = m_rowsShown; index < end; ++index) {
    DuiLib::CControlUI* row = m_rowBuilder.IsLoaded() ? m_rowBuilder.Create(this, m_pManager)
                                                      : m_rowBuilder.Create(kRowSkin, nullptr, this, m_pManager);
    if (!row || !row->GetInterface(L"VerticalLayout")) {
      delete row;
      return false;
    }
    if (m_more) {
      m_schoolList->AddAt(row, m_schoolList->GetItemIndex(m_more));
    } else {
      m_schoolList->Add(row);
    }
    auto& label = account_login::RequireControl<DuiLib::CLabelUI>(*m_pManager, row, L"keyword", L"Label");
    label.SetText(m_results[index].name.c_str());
    label.SetToolTip(m_results[index].name.c_str());
    label.SetTag(static_cast<UINT_PTR>(index));
    label.OnEvent += DuiLib::MakeDelegate(this, &CSelectSchoolWindowUI::OnRowEvent);
    ++m_rowsShown;
  }
  const bool namesRemain = m_rowsShown < static_cast<int>(m_results.size());
  if (namesRemain) AppendMore();
  if (!namesRemain && m_more) m_more->SetVisible(false);
  return true;
}

void CSelectSchoolWindowUI::ClearRows() {
  m_schoolList->RemoveAll();
  m_more = nullptr;
}

void CSelectSchoolWindowUI::AppendMore() {
  if (!m_more) {
    m_schoolList->AddMoreButtonEx();
    m_more = m_schoolList->MoreContainer();
  }
  m_more->SetVisible(true);
  m_schoolList->OnMoreClick.Clear();
  m_schoolList->OnMoreClick += DuiLib::MakeDelegate(this, &CSelectSchoolWindowUI::OnMore);
}

bool CSelectSchoolWindowUI::OnMore(void*) {
  m_loading->SetVisible(true);
  const bool added = AddRows(kSchoolPageRows);
  m_loading->SetVisible(false);
  return added;
}

bool CSelectSchoolWindowUI::OnRowEvent(void* param) {
  const auto& event = *static_cast<DuiLib::TEventUI*>(param);
  auto* label = static_cast<DuiLib::CLabelUI*>(event.pSender);
  if (!label) return true;
  if (event.Type == DuiLib::UIEVENT_MOUSEENTER) {
    label->SetTextColor(kRowHotColor);
  } else if (event.Type == DuiLib::UIEVENT_MOUSELEAVE) {
    label->SetTextColor(kRowColor);
  } else if (event.Type == DuiLib::UIEVENT_BUTTONDOWN) {
    SelectSchool(*label);
  }
  return true;
}

void CSelectSchoolWindowUI::SelectSchool(DuiLib::CLabelUI& label) {
  label.SetTextColor(kRowPressedColor);
  const std::wstring name = label.GetText().Str();
  if (name != s_lastPressedSchool) {
    for (int i = 0; i < m_schoolList->GetCount(); ++i) {
      DuiLib::CControlUI* layout = m_pManager->FindSubControlByName(m_schoolList->GetItemAt(i), L"SchoolAreaListItemLayoutEx");
      DuiLib::CControlUI* keyword = layout ? m_pManager->FindSubControlByName(layout, L"keyword") : nullptr;
      if (keyword && keyword->GetText().Str() == s_lastPressedSchool) {
        keyword->SetBkColor(kReleasedBackground);
        break;
      }
    }
    s_lastPressedSchool = name;
    label.SetBkColor(kPressedBackground);
  }
  const size_t index = label.GetTag();
  m_pressedNodeId = index < m_results.size() ? m_results[index].nodeId : 0;
  bool anyPlaceholder = false;
  for (int level = 0; level < 3; ++level) {
    anyPlaceholder |= m_pickerButtons[level]->GetText().Str() == Text(kPickerPlaceholders[level]);
  }
  std::wstring shown = name;
  if (!anyPlaceholder) {
    shown = m_pickerButtons[0]->GetText().Str() + L" " + m_pickerButtons[1]->GetText().Str() + L" " +
            m_pickerButtons[2]->GetText().Str() + L" " + name;
  }
  m_selectedSchool->SetText(shown.substr(0, 1023).c_str());
  m_okButton->SetEnabled(m_pressedNodeId != 0);
}

bool CSelectSchoolWindowUI::OnOkClick(void* param) {
  if (static_cast<DuiLib::TNotifyUI*>(param)->sType != L"click") return true;
  // The pressed row's own school: a name is not unique, and an id of 0 is no school.
  if (m_pressedNodeId == 0) return false;
  CZVCloudUser& session = *GetCloudUserService();
  if (session.libraryAuthorizations.Find(m_pressedNodeId)) {
    m_smallTip->SetText(Text(kSchoolHeld).c_str());
    BroadcastEvent(kSchoolHeldEvent, static_cast<intptr_t>(static_cast<uint32_t>(m_pressedNodeId)), 1);
    return true;
  }
  return ApplyForSchool(m_pressedNodeId);
}

bool CSelectSchoolWindowUI::OnAuthorizationAnswer(void* param) {
  const auto* reply = static_cast<const CDownloadResult*>(param);
  if (reply && reply->code == 0) {
    m_smallTip->SetText(Text(kApplicationAccepted).c_str());
    return true;
  }
  const std::wstring message = GetCloudUserService()->GetLastErrorMessage();
  if (!message.empty()) {
    m_smallTip->SetText(message.c_str());
    return false;
  }
  HideBusy();
  m_smallTip->SetText(Text(kRequestFailed).c_str());
  return false;
}

bool CSelectSchoolWindowUI::OnCancelClick(void* param) {
  if (static_cast<DuiLib::TNotifyUI*>(param)->sType != L"click") return true;
  if (IAccountNavigation* navigation = GetAccountNavigation()) navigation->HideExplorers();
  return true;
}
