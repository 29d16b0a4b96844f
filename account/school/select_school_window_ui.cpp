#include "account/school/select_school_texts.h"
#include "account/school/select_school_window_ui.h"

#include <algorithm>

#include "account/client/zv_cloud_user.h"
#include "account/login/skin_control.h"
#include "account/profile/account_navigation.h"
#include "account/school/select_school_area_dlg.h"
#include "app/controls/more_button_layouts.h"
#include "cloud/cloud_request.h"
#include "cloud/decode/extended_list_decoders.h"
#include "cloud/url/platform_urls.h"
#include "core/events/event_bus.h"
#include "core/events/http_delegate.h"
#include "core/stream/byte_stream.h"
#include "core/text/url_coding.h"
#include "net/download_result.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/debug_output.h"
#include "platform/win/pointer_input.h"
#include "platform/win/utf8.h"
#include "platform/win/window_placement.h"

std::wstring CSelectSchoolWindowUI::s_lastKeyword;
std::wstring CSelectSchoolWindowUI::s_lastPressedSchool;

namespace {

using namespace school_selection;

constexpr DWORD kPlaceholderColor = 0xFF888888;
constexpr DWORD kPickedColor = 0xFF383838;
constexpr DWORD kPickedPlaceholderColor = 0xFF868686;
constexpr int kPickerWidth = 110;
constexpr int kPickerRowHeight = 30;
constexpr int kPickerMaxHeight = 300;
constexpr wchar_t kChildListPath[] = L"/v06/schools/areas/child_list?area_code=";

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).Str(); }

// Answers go through here, so one for a pane that has gone finds none.
struct SSchoolReplyRouter {
  CSelectSchoolWindowUI* pane = nullptr;
  bool Province(void* reply) { return pane && pane->OnProvinceAnswer(reply); }
  bool City(void* reply) { return pane && pane->OnCityAnswer(reply); }
  bool Area(void* reply) { return pane && pane->OnAreaAnswer(reply); }
  bool Schools(void* reply) { return pane && pane->OnSchoolAnswer(reply); }
  bool Authorization(void* reply) { return pane && pane->OnAuthorizationAnswer(reply); }
};
SSchoolReplyRouter g_router;

const std::wstring* FirstCodeNamed(const std::map<std::wstring, std::wstring>& areas, const std::wstring& name) {
  for (const auto& [code, areaName] : areas) {
    if (areaName == name) return &code;
  }
  return nullptr;
}

const CDownloadResult* ReplyOf(void* param) { return static_cast<const CDownloadResult*>(param); }

}  // namespace

CSelectSchoolWindowUI::CSelectSchoolWindowUI() = default;

CSelectSchoolWindowUI::~CSelectSchoolWindowUI() {
  if (g_router.pane == this) g_router.pane = nullptr;
  if (CZVCloudUser* session = GetCloudUserService()) {
    session->Listeners(kLibraryAuthorizationListeners).Remove(MakeHttpDelegate(&g_router, &SSchoolReplyRouter::Authorization));
  }
  for (CSelectSchoolAreaDlg*& picker : m_pickers) {
    if (picker && IsWindow(picker->GetHWND())) DestroyWindow(picker->GetHWND());
    delete picker;
    picker = nullptr;
  }
}

void CSelectSchoolWindowUI::Init() {
  CContainerUI::Init();
  g_router.pane = this;
  auto find = [this](const wchar_t* name, const wchar_t* kind) -> DuiLib::CControlUI* {
    return &account_login::RequireControl<DuiLib::CControlUI>(*m_pManager, this, name, kind);
  };
  m_noResultLayout = find(L"NoResultTipLayout", L"Control");
  m_listLayout = find(L"ListLayout", L"Control");
  m_loading = find(L"LoadingLayout", L"Control");
  m_pickLoading = find(L"SelectLoadinglayout", L"Control");
  const wchar_t* pickerNames[] = {L"ProvinceBtn", L"CityBtn", L"AreaBtn"};
  for (int level = 0; level < 3; ++level) {
    m_pickerButtons[level] =
        &account_login::RequireControl<DuiLib::CButtonUI>(*m_pManager, this, pickerNames[level], L"Button");
    m_pickerButtons[level]->OnNotify += DuiLib::MakeDelegate(this, &CSelectSchoolWindowUI::OnPickerClick);
  }
  find(L"SearchBtn", L"Button")->OnNotify += DuiLib::MakeDelegate(this, &CSelectSchoolWindowUI::OnSearchClick);
  m_okButton = &account_login::RequireControl<DuiLib::CButtonUI>(*m_pManager, this, L"OkBtn", L"Button");
  m_okButton->OnNotify += DuiLib::MakeDelegate(this, &CSelectSchoolWindowUI::OnOkClick);
  find(L"CancelBtn", L"Button")->OnNotify += DuiLib::MakeDelegate(this, &CSelectSchoolWindowUI::OnCancelClick);
  m_searchText = &account_login::RequireControl<DuiLib::CEditUI>(*m_pManager, this, L"SearchText", L"Edit");
  m_selectedSchool = &account_login::RequireControl<DuiLib::CLabelUI>(*m_pManager, this, L"SelectSchool", L"Label");
  m_noResultLabel = &account_login::RequireControl<DuiLib::CLabelUI>(*m_pManager, this, L"NoResultTipLabel", L"Label");
  m_smallTip = &account_login::RequireControl<DuiLib::CLabelUI>(*m_pManager, this, L"smallTip", L"Label");
  m_schoolList = dynamic_cast<CTileWithButtonLayoutUI*>(
      &account_login::RequireControl<DuiLib::CControlUI>(*m_pManager, this, L"SchoolList", L"TileLayout"));
  if (!m_schoolList) account_login::ReportMissingControl(L"SchoolList", L"TileWithButtonLayout");
  m_okButton->SetEnabled(false);
  m_selectedSchool->SetEnabled(false);
  for (int level = 0; level < 3; ++level) {
    m_pickers[level] = new CSelectSchoolAreaDlg;
    m_pickers[level]->Create(m_pManager->GetPaintWindow(), L"CSelectSchoolAreaDlg", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0,
                             0, 0);
    m_pickers[level]->focusLost.Clear();
    m_pickers[level]->focusLost += DuiLib::CDelegate(this, [this, level](void*) { return OnPickerFocusLost(level); });
    m_pickers[level]->areaItemPicked.Clear();
    m_pickers[level]->areaItemPicked += DuiLib::MakeDelegate(this, &CSelectSchoolWindowUI::OnAreaPicked);
  }
  const CZVCloudUser& session = *GetCloudUserService();
  if (!session.schools.empty()) m_selectedSchool->SetText(session.schools.begin()->second.c_str());
}

void CSelectSchoolWindowUI::SetPlaceholder(DuiLib::CButtonUI& button, int textId) {
  button.SetText(Text(textId).c_str());
  button.SetTextColor(kPlaceholderColor);
}

void CSelectSchoolWindowUI::Reset() {
  std::fill(std::begin(m_listOpen), std::end(m_listOpen), false);
  m_currentPicker = 0;
  m_rowsShown = 0;
  for (auto& areas : m_areas) areas.clear();
  m_searchText->SetText(Text(kSearchPlaceholder).c_str());
  for (int level = 0; level < 3; ++level) SetPlaceholder(*m_pickerButtons[level], kPickerPlaceholders[level]);
  m_selectedSchool->SetText(L"");
  m_noResultLayout->SetVisible(false);
  m_smallTip->SetText(Text(kResultHint).c_str());
  m_okButton->SetEnabled(false);
  ClearRows();
  m_results.clear();  // so the same keyword is searched again
}

std::wstring CSelectSchoolWindowUI::SearchText() const {
  const std::wstring text = m_searchText->GetText().Str();
  return text == Text(kSearchPlaceholder) ? std::wstring() : text;
}

void CSelectSchoolWindowUI::OnEnterKey() {
  DuiLib::CControlUI* target =
      !SearchText().empty() && m_okButton->IsEnabled() ? static_cast<DuiLib::CControlUI*>(m_okButton)
                                                       : m_pManager->FindSubControlByName(this, L"SearchBtn");
  m_pManager->SendNotify(target, L"click");
}

bool CSelectSchoolWindowUI::OnPickerClick(void* param) {
  auto& msg = *static_cast<DuiLib::TNotifyUI*>(param);
  if (msg.sType != L"click") return true;
  const int level = static_cast<int>(std::find(std::begin(m_pickerButtons), std::end(m_pickerButtons), msg.pSender) -
                                     std::begin(m_pickerButtons));
  if (level > 2) return true;
  if (m_listOpen[level]) {
    m_pickers[level]->ShowWindow(false, false);
    m_listOpen[level] = false;
    return true;
  }
  if (level == 0) {
    ZVCloudGetJson(MakeHttpDelegate(&g_router, &SSchoolReplyRouter::Province), kChildListPath);
    return true;
  }
  if (level == 1) {
    OutputDebugStringW((L"市数量=" + std::to_wstring(m_areas[1].size())).c_str());
    for (const auto& [code, name] : m_areas[1]) OutputDebugStringW(name.c_str());
  }
  return OpenPicker(level, m_areas[level]);
}

bool CSelectSchoolWindowUI::OpenPicker(int level, const std::map<std::wstring, std::wstring>& areas) {
  if (!m_pickers[level]->SetAreaItems(areas)) return false;
  PlacePicker(level, areas.size());
  m_currentPicker = level;
  for (int other = 0; other < 3; ++other) {
    m_pickers[other]->ShowWindow(other == level, false);
    m_listOpen[other] = other == level;
  }
  return true;
}

void CSelectSchoolWindowUI::PlacePicker(int level, size_t entries) {
  RECT window{};
  GetWindowRect(m_pManager->GetPaintWindow(), &window);
  const RECT button = m_pickerButtons[level]->GetPos();
  const int height = std::min<int>(kPickerRowHeight * static_cast<int>(entries) + 6, kPickerMaxHeight);
  SetWindowPos(m_pickers[level]->GetHWND(), nullptr, window.left + button.left, window.top + button.bottom + 3,
               kPickerWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CSelectSchoolWindowUI::StoreAreas(void* param, std::map<std::wstring, std::wstring>& areas) {
  const CDownloadResult* reply = ReplyOf(param);
  if (!reply || reply->code != 0) return false;
  std::map<std::wstring, std::wstring> decoded;
  if (!ParseAreaList(reply->data, decoded, nullptr, static_cast<int>(reply->length))) return false;
  areas = std::move(decoded);
  return true;
}

bool CSelectSchoolWindowUI::OnProvinceAnswer(void* reply) {
  if (!StoreAreas(reply, m_areas[0])) return false;
  PlacePicker(0, m_areas[0].size());
  m_pickers[0]->SetAreaItems(m_areas[0]);
  m_currentPicker = 0;
  for (int level = 0; level < 3; ++level) {
    m_pickers[level]->ShowWindow(level == 0, false);
    m_listOpen[level] = level == 0;
  }
  return true;
}

bool CSelectSchoolWindowUI::OnCityAnswer(void* reply) { return StoreAreas(reply, m_areas[1]); }
bool CSelectSchoolWindowUI::OnAreaAnswer(void* reply) { return StoreAreas(reply, m_areas[2]); }

bool CSelectSchoolWindowUI::OnPickerFocusLost(int level) {
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(m_pManager->GetPaintWindow(), &cursor);
  const RECT button = m_pickerButtons[level]->GetPos();
  const bool onButton = cursor.x >= button.left && cursor.x < button.right && cursor.y >= button.top &&
                        cursor.y < button.bottom;
  if (!onButton) {
    m_listOpen[level] = false;
    m_pickers[level]->ShowWindow(false, false);
  }
  return true;
}

bool CSelectSchoolWindowUI::OnAreaPicked(void* param) {
  const std::wstring text = *static_cast<std::wstring*>(param);
  bool placeholder = false;
  for (int id : kPickerPlaceholders) placeholder |= text == Text(id);
  m_pickLoading->SetVisible(true);
  PickLevel(m_currentPicker, text, placeholder ? kPickedPlaceholderColor : kPickedColor);
  return true;
}

void CSelectSchoolWindowUI::PickLevel(int level, const std::wstring& text, DWORD color) {
  DuiLib::CButtonUI& button = *m_pickerButtons[level];
  button.SetText(text.c_str());
  button.SetToolTip(text.c_str());
  button.SetTextColor(color);
  for (int below = level + 1; below < 3; ++below) {
    if (m_pickerButtons[below]->GetText().Str() != Text(kPickerPlaceholders[below])) {
      SetPlaceholder(*m_pickerButtons[below], kPickerPlaceholders[below]);
    }
  }
  m_pickers[level]->ShowWindow(false, false);
  m_listOpen[level] = false;
  if (level < 2 && !m_areas[level].empty()) {
    const std::wstring* code = FirstCodeNamed(m_areas[level], text);
    const std::wstring path = kChildListPath + UrlEncodeComponent(orva::win::ToUtf8(code ? *code : L""));
    ZVCloudGetJson(MakeHttpDelegate(&g_router, level == 0 ? &SSchoolReplyRouter::City : &SSchoolReplyRouter::Area),
                   path);
  }
  const std::wstring* code = FirstCodeNamed(m_areas[level], text);
  QuerySchools(BuildSchoolSearchByAreaUrl(code ? *code : L""));
}

bool CSelectSchoolWindowUI::QuerySchools(const std::wstring& path) {
  return ZVCloudGetJson(MakeHttpDelegate(&g_router, &SSchoolReplyRouter::Schools), path) != 0;
}

bool CSelectSchoolWindowUI::OnSearchClick(void* param) {
  if (static_cast<DuiLib::TNotifyUI*>(param)->sType != L"click") return true;
  const std::wstring keyword = SearchText();
  if (keyword == s_lastKeyword && !m_results.empty()) return false;
  m_rowsShown = 0;
  for (auto& areas : m_areas) areas.clear();
  for (int level = 0; level < 3; ++level) SetPlaceholder(*m_pickerButtons[level], kPickerPlaceholders[level]);
  ClearRows();
  s_lastKeyword = keyword;
  m_loading->SetVisible(true);
  return QuerySchools(BuildSchoolSearchByNameUrl(keyword));
}

void CSelectSchoolWindowUI::HideBusy() {
  m_loading->SetVisible(false);
  m_pickLoading->SetVisible(false);
}

bool CSelectSchoolWindowUI::ApplyForSchool(int64_t schoolId) {
  return GetCloudUserService()->ApplyLibraryAuthorization(MakeHttpDelegate(&g_router, &SSchoolReplyRouter::Authorization),
                                                          static_cast<uint64_t>(schoolId), kUserRole, L"") != 0;
}
