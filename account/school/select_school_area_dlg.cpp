/*
 * Fills a drop-down list with rows built from XML templates and reports the clicked one through
 * event sources. SetAreaItems replaces the rows, while the two Add methods append one each; all
 * three build through BuildRow and then call SelectItem with m_pickedIndex. That index changes on
 * a click or in RemoveAll, not on a fill, so it carries over from one set of rows to the next. An
 * owner that wants the first row highlighted for new content calls RemoveAll first.
 */
#include "account/school/select_school_area_dlg.h"

#include "account/login/skin_control.h"
#include "account/options/notify_routes.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/list_ui.h"

namespace {

using Route = account_options::SNotifyRoute<CSelectSchoolAreaDlg>;

constexpr wchar_t kAreaRow[] = L"RightBar\\SelectSchoolAreaItem.xml";
constexpr wchar_t kVrRow[] = L"RightBar\\SelectVRItem.xml";
constexpr wchar_t kHotRowImage[] = L"file='AboutMenu\\bk_item_hot.png' corner='10,10,10,10'";
constexpr wchar_t kRowImage[] = L"file='AboutMenu\\bk_lucency.png' corner='10,10,10,10'";
constexpr DWORD kRowText = 0xFF353736;
constexpr DWORD kHoverText = 0xFFFFFFFD;
constexpr DWORD kSelectedText = 0xFFFFFFFF;

}  // namespace

void CSelectSchoolAreaDlg::InitWindow() {
  m_list = &account_login::RequireControl<DuiLib::CListUI>(m_PaintManager, nullptr, L"SelectList", L"List");
}

int CSelectSchoolAreaDlg::RowCount() const { return m_list ? m_list->GetCount() : 0; }

DuiLib::CControlUI* CSelectSchoolAreaDlg::RowAt(int index) const { return m_list ? m_list->GetItemAt(index) : nullptr; }

DuiLib::CControlUI* CSelectSchoolAreaDlg::KeywordOf(DuiLib::CControlUI* row) {
  // A null row or a template without a "keyword" control gives null, which callers have to test.
  return row ? m_PaintManager.FindSubControlByName(row, L"keyword") : nullptr;
}

DuiLib::CControlUI* CSelectSchoolAreaDlg::BuildRow(DuiLib::CDialogBuilder& builder, const wchar_t* file,
                                                    const std::wstring& text) {
  // A loaded builder ignores file and repeats its first template, so each builder must stay with
  // one template.
  DuiLib::CControlUI* row =
      builder.IsLoaded() ? builder.Create(this, &m_PaintManager) : builder.Create(file, nullptr, this, &m_PaintManager);
  // A row that is no container is deleted here, as nothing else owns it yet. Once added, it
  // belongs to the list.
  if (!row || !row->GetInterface(L"Container")) {
    delete row;
    return nullptr;
  }
  m_list->Add(row);
  if (DuiLib::CControlUI* keyword = KeywordOf(row)) {
    keyword->SetText(text.c_str());
    keyword->SetToolTip(text.c_str());
  }
  return row;
}

// A failure midway returns false with the old rows gone and the rows built so far still in the
// list.
bool CSelectSchoolAreaDlg::SetAreaItems(AreaMap areas) {
  if (areas.empty() || !m_list) return false;
  m_list->RemoveAll();
  // The map orders codes as text, so "10" comes before "9". The code is not stored on the row; a
  // listener gets the name.
  for (const auto& [code, name] : areas) {
    if (!BuildRow(m_areaBuilder, kAreaRow, name)) return false;
  }
  SelectItem(m_pickedIndex);
  return true;
}

bool CSelectSchoolAreaDlg::AddKeyValueItem(const std::wstring& key, const std::wstring& text) {
  DuiLib::CControlUI* row = m_list ? BuildRow(m_keyValueBuilder, kVrRow, text) : nullptr;
  if (!row) return false;
  // The key goes on the label, not on the row, because vrItemPicked hands the label to its
  // listeners.
  if (DuiLib::CControlUI* keyword = KeywordOf(row)) keyword->SetUserData(key.c_str());
  // Repeated after each add because the picked row may not exist yet: with m_pickedIndex 3, the
  // first three adds to an empty list highlight nothing and the fourth does.
  SelectItem(m_pickedIndex);
  return true;
}

bool CSelectSchoolAreaDlg::AddKeywordItem(int tag, const std::wstring& text) {
  DuiLib::CControlUI* row = m_list ? BuildRow(m_keywordBuilder, kVrRow, text) : nullptr;
  if (!row) return false;
  // The tag sits on the label for the same reason as the key above.
  if (DuiLib::CControlUI* keyword = KeywordOf(row)) keyword->SetTag(static_cast<UINT_PTR>(tag));
  SelectItem(m_pickedIndex);
  return true;
}

void CSelectSchoolAreaDlg::RemoveAll() {
  if (m_list) m_list->RemoveAll();
  m_pickedIndex = 0;
}

void CSelectSchoolAreaDlg::SetLook(DuiLib::CControlUI* row, bool hot, DWORD textColor) {
  row->SetBkImage(hot ? kHotRowImage : kRowImage);
  if (auto* keyword = static_cast<DuiLib::CLabelUI*>(KeywordOf(row))) keyword->SetTextColor(textColor);
}

void CSelectSchoolAreaDlg::SelectItem(int index) {
  DuiLib::CControlUI* row = RowAt(index);
  // An index outside the list is ignored. The call highlights a row but leaves m_pickedIndex
  // alone.
  if (!row) return;
  if (auto* item = static_cast<DuiLib::IListItemUI*>(row->GetInterface(L"ListItem"))) item->Select(true);
  SetLook(row, true, kSelectedText);
}

void CSelectSchoolAreaDlg::Notify(DuiLib::TNotifyUI& msg) {
  static constexpr Route kRoutes[] = {
      {L"mouseenter", L"SchoolAreaListItemLayoutEx", &CSelectSchoolAreaDlg::OnRowEnter},
      {L"mouseleave", L"SchoolAreaListItemLayoutEx", &CSelectSchoolAreaDlg::OnRowLeave},
      {L"itemclick", L"searchListItem", &CSelectSchoolAreaDlg::OnAreaClick},
      {L"itemclick", L"VRListItem", &CSelectSchoolAreaDlg::OnVrClick},
  };
  WindowImplBase::Notify(msg);
  account_options::RouteNotify<CSelectSchoolAreaDlg>(*this, kRoutes, msg);
}

void CSelectSchoolAreaDlg::OnRowEnter(DuiLib::TNotifyUI& msg) {
  for (int i = 0; i < RowCount(); ++i) {
    auto* item = static_cast<DuiLib::IListItemUI*>(RowAt(i)->GetInterface(L"ListItem"));
    // Just the look is reset; the row stays selected. This has to come before the hover look is
    // set, or entering the selected row would end in the plain colours.
    if (item && item->IsSelected()) SetLook(RowAt(i), false, kRowText);
  }
  SetLook(msg.pSender, true, kHoverText);
}

void CSelectSchoolAreaDlg::OnRowLeave(DuiLib::TNotifyUI& msg) { SetLook(msg.pSender, false, kRowText); }

void CSelectSchoolAreaDlg::OnAreaClick(DuiLib::TNotifyUI& msg) {
  // Stored before the event, so a listener that asks PickedIndex gets the new row.
  m_pickedIndex = m_list->GetItemIndex(msg.pSender);
  DuiLib::CControlUI* keyword = KeywordOf(msg.pSender);
  std::wstring text = keyword ? keyword->GetText().Str() : std::wstring();
  // The listener gets the address of a local string and must copy the text before it returns.
  areaItemPicked(&text);
}

void CSelectSchoolAreaDlg::OnVrClick(DuiLib::TNotifyUI& msg) {
  m_pickedIndex = m_list->GetItemIndex(msg.pSender);
  vrItemPicked(KeywordOf(msg.pSender));
}

LRESULT CSelectSchoolAreaDlg::OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  const LRESULT result = WindowImplBase::OnKillFocus(message, wParam, lParam, handled);
  // Raised after the base class has dealt with the message; the event carries no data.
  focusLost(nullptr);
  return result;
}
