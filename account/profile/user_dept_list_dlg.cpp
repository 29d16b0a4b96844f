/*
 * Builds the rows of the class drop-down and writes a clicked row back to the session. Row order
 * follows the session's grade list with the free-teaching row last, so a row's position doubles as
 * session->classMenuIndex: OnRowClick stores it and FillClasses reads it back to find the current
 * class. Both paths hand the row's text to classChosen and remember it in m_reported. The window
 * has to be created before FillClasses, since InitWindow finds m_list and without it nothing is
 * filled.
 */
#include "account/profile/user_dept_list_dlg.h"

#include "account/client/zv_cloud_user.h"
#include "account/login/skin_control.h"
#include "account/options/notify_routes.h"
#include "core/log/log.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/list_ui.h"
#include "platform/win/utf8.h"
#include "platform/win/window_placement.h"

namespace {

using Route = account_options::SNotifyRoute<UserDeptListDlg>;

constexpr int kFreeTeachingText = 137003;
constexpr wchar_t kHotRowImage[] = L"file='AboutMenu\\bk_item_hot.png' corner='10,10,10,10'";
constexpr wchar_t kRowImage[] = L"file='AboutMenu\\bk_lucency.png' corner='10,10,10,10'";
constexpr DWORD kHotRowText = 0xFFFFFFFD;
constexpr DWORD kRowText = 0xFF7E7E7E;

std::wstring MemberText(const Json::Value& object, const char* name) {
  // JsonCpp gives a null value for a missing name, so an absent or non-string member becomes empty
  // text; a class with just a gradename shows that alone.
  const Json::Value& value = object[name];
  return value.isString() ? orva::win::FromUtf8(value.asString()) : std::wstring();
}

}  // namespace

void UserDeptListDlg::InitWindow() {
  m_history = &account_login::RequireControl<DuiLib::CControlUI>(m_PaintManager, nullptr, L"searchhistory", L"Control");
  m_list = &account_login::RequireControl<DuiLib::CListUI>(m_PaintManager, nullptr, L"searchList", L"List");
}

void UserDeptListDlg::Notify(DuiLib::TNotifyUI& msg) {
  static constexpr Route kRoutes[] = {
      {L"mouseenter", L"searchListItemLayoutEx", &UserDeptListDlg::OnRowEnter},
      {L"mouseleave", L"searchListItemLayoutEx", &UserDeptListDlg::OnRowLeft},
      {L"itemclick", L"searchListItem", &UserDeptListDlg::OnRowClicked},
  };
  WindowImplBase::Notify(msg);
  account_options::RouteNotify<UserDeptListDlg>(*this, kRoutes, msg);
}

LRESULT UserDeptListDlg::OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  const LRESULT result = WindowImplBase::OnKillFocus(message, wParam, lParam, handled);
  if (focusLost) focusLost();
  return result;
}

DuiLib::CControlUI* UserDeptListDlg::AddRow(const std::wstring& text, const std::wstring& classId) {
  // The XML file is named for the first row alone; once the builder is loaded, later rows are made
  // from what it holds.
  DuiLib::CControlUI* row = m_rowBuilder.IsLoaded()
                                ? m_rowBuilder.Create(this, &m_PaintManager)
                                : m_rowBuilder.Create(L"UserRelogin\\UserDeptItem.xml", nullptr, this, &m_PaintManager);
  if (!row) account_login::ReportMissingControl(L"searchListItem", L"UserRelogin\\UserDeptItem.xml");
  m_list->Add(row);
  auto& keyword = account_login::RequireControl<DuiLib::CLabelUI>(m_PaintManager, row, L"keyword", L"Label");
  keyword.SetText(text.c_str());
  keyword.SetToolTip(text.c_str());
  // OnRowClick reads the class id back from here; the free-teaching row carries an empty one.
  row->SetUserData(classId.c_str());
  return row;
}

void UserDeptListDlg::FillClasses() {
  CZVCloudUser* session = GetCloudUserService();
  const std::vector<Json::Value>& classes = session->GetGradeList();
  // With no classes, rows from an earlier fill stay as they are and nothing is reported.
  if (classes.empty() || !m_list) return;
  // One row more than there are classes: 3 classes give 32 * 4 = 128 pixels.
  // CUserReLogin::ToggleClassList works out the same height, so the two must stay alike.
  SetWindowPos(m_hWnd, nullptr, 0, 0, kClassListWidth, kClassRowHeight * static_cast<int>(classes.size() + 1),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_list->RemoveAll();
  for (const Json::Value& entry : classes) {
    const Json::Value& grade = entry["gradeinfo"];
    AddRow(MemberText(grade, "gradename") + MemberText(grade, "classname"), MemberText(grade, "classid"));
  }
  AddRow(DuiLib::CLanguage::GetText(kFreeTeachingText).Str(), L"");
  const int chosen = session->classMenuIndex;
  // The stored index can be negative or lie past the end of a shorter list; then nothing is
  // reported. With 3 classes, 3 is the free-teaching row and 4 is out of range.
  if (chosen >= 0 && chosen < m_list->GetCount()) Report(RowText(m_list->GetItemAt(chosen)));
}

int UserDeptListDlg::RowCount() const { return m_list ? m_list->GetCount() : 0; }

std::wstring UserDeptListDlg::RowText(DuiLib::CControlUI* row) {
  DuiLib::CControlUI* keyword = m_PaintManager.FindSubControlByName(row, L"keyword");
  return keyword ? keyword->GetText().Str() : std::wstring();
}

void UserDeptListDlg::Report(const std::wstring& text) {
  // Keeps a refill with an unchanged class from calling classChosen again.
  if (text == m_reported) return;
  m_reported = text;
  if (classChosen) classChosen(text);
}

void UserDeptListDlg::OnRowEnter(DuiLib::TNotifyUI& msg) {
  msg.pSender->SetBkImage(kHotRowImage);
  if (auto* keyword = static_cast<DuiLib::CLabelUI*>(m_PaintManager.FindSubControlByName(msg.pSender, L"keyword"))) {
    keyword->SetTextColor(kHotRowText);
  }
}

void UserDeptListDlg::OnRowLeave(DuiLib::CControlUI* row) {
  row->SetBkImage(kRowImage);
  if (auto* keyword = static_cast<DuiLib::CLabelUI*>(m_PaintManager.FindSubControlByName(row, L"keyword"))) {
    keyword->SetTextColor(kRowText);
  }
}

// Unlike Report, this calls classChosen even for unchanged text, so picking the current class
// again still folds the list. The callback runs before the session changes: code in it that reads
// classMenuIndex or freeMode sees the former choice.
void UserDeptListDlg::OnRowClick(DuiLib::CControlUI* row) {
  const int index = m_list->GetItemIndex(row);
  if (index < 0) return;
  const std::wstring text = RowText(row);
  m_reported = text;
  if (classChosen) classChosen(text);
  CZVCloudUser* session = GetCloudUserService();
  session->classMenuIndex = index;
  // The free-teaching row is known by its position, not by its text or empty id, so no row may be
  // added after it.
  if (index == m_list->GetCount() - 1) {
    session->freeMode = 1;
    session->ClearClassInfo();
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"select: freemode:%d", session->freeMode);
    return;
  }
  const std::wstring classId = row->GetUserData().Str();
  session->freeMode = 0;
  session->SelectClass(classId);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"select: freemode:%d,New classID: %s", session->freeMode,
           classId.c_str());
}
