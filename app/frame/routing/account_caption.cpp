#include "app/frame/routing/account_caption.h"

#include "account/client/zv_cloud_user.h"
#include "account/profile/user_relogin.h"
#include "account/services/config_command_manager.h"
#include "app/frame/main_frame.h"
#include "app/frame/routing/presentation_control.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "app/skin/skin_image_cache.h"
#include "cloud/statistics/statistics.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/image/image_helpers.h"
#include "platform/dui/language.h"
#include "platform/win/window_placement.h"
#include "remote/processor/packet_processor.h"

namespace {

constexpr int kLoginText = 136016;
constexpr int kHeadSuffixText = 136031;
constexpr int kHeadImageSize = 42;
constexpr int32_t kLoginDoneStatistics = 1404;
constexpr int32_t kLogoutDoneStatistics = 1405;
// Every teacher of the shared school library is asked into it at the state that marks its accounts.
constexpr int kSharedLibraryState = 6;
constexpr int64_t kSharedLibrarySchool = 526575;
// The library's number stands where the session takes a role; being none of the roles, it asks for none.
constexpr int kSharedLibrary = 113;
// The pop-up hangs from the head button's middle, a little over its bottom edge.
constexpr int kPopupHalfWidth = 63;
constexpr int kPopupRise = 5;
constexpr int kPopupWidth = 204;
// Password and phone logins show one row more than outside accounts.
constexpr int kFullStateLimit = 1;
constexpr int kPhoneState = 5;
constexpr int kFullHeightWithSchools = 363;
constexpr int kFullHeight = 320;
constexpr int kShortHeightWithSchools = 320;
constexpr int kShortHeight = 283;

CZVCloudUser& Session() { return *GetCloudUserService(); }

bool LoggedIn() { return Session().userId != 0; }

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

std::wstring DisplayName() {
  const std::wstring nick = Session().GetNickName();
  return nick.empty() ? Session().GetUserName() : nick;
}

// The round head icon, or the login icon, as the head button's 42 x 42 image.
ImageSlot HeadImage(const std::wstring& roundIcon) {
  return roundIcon.empty() ? SkinImageCache::GetInstance()->GetImage(L"icon_login.png")
                           : SkinImageCache::GetInstance()->GetImage(roundIcon, false);
}

}  // namespace

struct CAccountCaption::SEntry {
  int32_t event;
  bool (CAccountCaption::*handler)(SEventRecord*);
};

const CAccountCaption::SEntry CAccountCaption::kTable[] = {
    {event_id::kLoginStateChanged, &CAccountCaption::OnLoginState},
    {event_id::kAccountWindowClosing, &CAccountCaption::OnLoginDone},
    {event_id::kLoggedOut, &CAccountCaption::OnLogoutDone},
};

CAccountCaption::CAccountCaption(CMainFrame& frame) : m_frame(frame) {
  for (const SEntry& entry : kTable) CEventBus::GetInstance()->Subscribe(entry.event, MakeEventDelegate(this, entry.handler));
}

CAccountCaption::~CAccountCaption() {
  for (const SEntry& entry : kTable) {
    CEventBus::GetInstance()->Unsubscribe(entry.event, MakeEventDelegate(this, entry.handler));
  }
  if (m_popup && ::IsWindow(m_popup->GetHWND())) ::DestroyWindow(m_popup->GetHWND());
}

bool CAccountCaption::OnLoginState(SEventRecord* record) {
  m_frame.m_nLoginState = static_cast<int>(record->first);
  const bool interactive = record->second != 0;
  if (!LoggedIn()) {
    ShowMemberBadge(false);
    SetHeadText(Text(kLoginText));
    Session().ClearClassInfo();
    return true;
  }
  if (m_frame.m_nLoginState == kSharedLibraryState) AskLibraryRightOnce();
  CPacketProcessor::GetInstance();
  SetHeadText(DisplayName() + Text(kHeadSuffixText));
  if (!PresentationControlSlot::Get().IsSlideShowWindowValid()) ShowReLoginPopup();
  UpdateHeadAvatar(Session().GetHeadPhotoPath());
  CStatistics::GetInstance()->SetUserId(static_cast<int32_t>(Session().userId));
  // An interactive login stored its user itself; a restored one is stored here.
  if (!interactive && !Session().GetUserName().empty()) Session().SaveCurrentUser();
  const bool member = ConfigCommandManager().HasVipEntries();
  GetAppSettings()->WriteString(setting::kIsVIP, member ? L"true" : L"false");
  ShowMemberBadge(member);
  RepaintCaption();
  return true;
}

// The entry put in first marks the request as made, so a second state 6 asks nothing more.
void CAccountCaption::AskLibraryRightOnce() {
  CLibraryAuthMap& rights = Session().libraryAuthorizations;
  if (rights.Find(kSharedLibrarySchool)) return;
  rights.Put(kSharedLibrarySchool, CLibraryAuthorization{0, 0, kSharedLibrarySchool});
  // Its answer changes nothing here.
  CHttpDelegateStatic ignored(nullptr);
  Session().ApplyLibraryAuthorization(ignored, kSharedLibrarySchool, kSharedLibrary, L"");
}

bool CAccountCaption::OnLoginDone(SEventRecord*) {
  CStatistics::GetInstance()->ReportEvent(kLoginDoneStatistics);
  return true;
}

bool CAccountCaption::OnLogoutDone(SEventRecord*) {
  ResetHeadCaption();
  const std::vector<SModuleRight> none;
  GetAppSettings()->ApplyModuleRights(&none);
  CStatistics::GetInstance()->ReportEvent(kLogoutDoneStatistics);
  CStatistics::GetInstance()->SetUserId(0);
  return true;
}

void CAccountCaption::ShowReLoginPopup() {
  if (m_popup && ::IsWindow(m_popup->GetHWND())) ::DestroyWindow(m_popup->GetHWND());
  m_popup.reset();
  m_frame.m_hReLoginWnd = nullptr;
  CDUIButton* head = m_frame.m_pBtnHead;
  if (head == nullptr) return;
  RECT frame{};
  ::GetWindowRect(m_frame.GetSafeHwnd(), &frame);
  const int x = frame.left + head->rect.left + (head->rect.right - head->rect.left) / 2 - kPopupHalfWidth;
  const int y = frame.top + head->rect.bottom - kPopupRise;
  auto popup = std::make_unique<CUserReLogin>();
  if (popup->Create(m_frame.GetSafeHwnd(), L"UserReLogin", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST) == nullptr) return;
  popup->FillUserInfo(m_frame.GetSafeHwnd(), m_frame.m_strAvatarPath, DisplayName(), m_frame.m_nLoginState, x, y);
  popup->SetAvatarImage(m_frame.m_strAvatarPath);
  m_frame.m_hReLoginWnd = popup->GetHWND();
  ::SetWindowPos(m_frame.m_hReLoginWnd, HWND_TOPMOST, x, y, kPopupWidth, PopupHeight(), SWP_NOACTIVATE);
  popup->ShowWithAutoClose();
  m_popup = std::move(popup);
  if (!LoggedIn()) SetHeadText(Text(kLoginText));
}

std::wstring CAccountCaption::PopupNickName() const { return m_popup ? m_popup->CommittedNickName() : DisplayName(); }

int CAccountCaption::PopupHeight() const {
  const bool schools = Session().libraryAuthorizations.Size() > 0;
  const int state = m_frame.m_nLoginState;
  if (state < kFullStateLimit || state == kPhoneState) return schools ? kFullHeightWithSchools : kFullHeight;
  return schools ? kShortHeightWithSchools : kShortHeight;
}

bool CAccountCaption::UpdateHeadAvatar(const std::wstring& picture) {
  m_frame.m_strAvatarPath = picture.empty() ? std::wstring() : MakeRoundHeadIcon(picture, Session().userId);
  ImageSlot image = HeadImage(m_frame.m_strAvatarPath);
  if (m_popup && ::IsWindow(m_popup->GetHWND())) m_popup->SetAvatarImage(m_frame.m_strAvatarPath);
  if (CDUIButton* head = m_frame.m_pBtnHead; head && image && *image) {
    head->SetIcon(image, true, kHeadImageSize, kHeadImageSize);
    RepaintCaption();
  }
  return true;
}

void CAccountCaption::ResetHeadCaption() {
  CDUIButton* head = m_frame.m_pBtnHead;
  if (head == nullptr) return;
  m_frame.SetButtonIconImages(*head, L"head", kHeadImageSize, kHeadImageSize);
  ShowMemberBadge(false);
  head->SetText(Text(kLoginText));
}

// The crown marks a logged-in member: the head button wore it from its making, before anyone had logged in. Its box
// stays where the caption set it up.
void CAccountCaption::ShowMemberBadge(bool member) {
  CDUIButton* head = m_frame.m_pBtnHead;
  if (head == nullptr) return;
  if (member) {
    m_frame.SetVipBadge(*head, head->badgeBox);
    return;
  }
  for (SStateImage& badge : head->badgeImages) badge = SStateImage{};
  head->badgeName.clear();
}

void CAccountCaption::SetHeadText(const std::wstring& text) {
  CDUIButton* head = m_frame.m_pBtnHead;
  if (!head) return;
  head->SetText(text);
  RepaintCaption();
}

// The caption draws only when asked to: without this a changed head button kept its old look until something
// else repainted the caption.
void CAccountCaption::RepaintCaption() {
  if (HWND frame = m_frame.GetSafeHwnd()) ::SendMessage(frame, WM_NCPAINT, 0, 1);
}
