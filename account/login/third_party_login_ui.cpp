#include "account/login/third_party_login_ui.h"

#include <cstring>
#include <memory>

#include "account/account_panel_host.h"
#include "account/client/zv_cloud_user.h"
#include "account/login/login_settings.h"
#include "account/login/outside_login_addresses.h"
#include "account/login/pane_texts.h"
#include "app/browser/zv_cef_lib.h"
#include "app/controls/control_factory.h"
#include "app/controls/toast.h"
#include "app/settings/app_settings.h"
#include "cloud/cloud_request_list.h"
#include "cloud/platform_host_settings.h"
#include "cloud/statistics/statistics.h"
#include "core/events/event_bus.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "platform/dui/label_ui.h"
#include "platform/win/copy_data.h"
#include "platform/win/dynamic_library.h"
#include "platform/win/messages.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kNoCallbackValuesText = 129004;
constexpr DWORD kToastMs = 2000;
// The source platform the user centre knows the token logins of the callback by.
constexpr const wchar_t* kTokenSourcePlatform = L"gzjyc";
constexpr RECT kWebHostArea{0, 30, 800, 600};

struct SProviderPage {
  int provider;
  int title;
  const SSettingKey* host;
  const SSettingKey* clientId;
};
constexpr SProviderPage kProviderPages[] = {
    {kWeibo, 138000, &setting::kWeiboAuthHost, &setting::kWeiboClientId},
    {kQq, 138001, &setting::kQqAuthHost, &setting::kQqClientId},
    {kMakerAccount, 138002, &setting::kMakerAuthHost, &setting::kMakerClientId},
    {kWeChat, 138003, &setting::kWeChatAuthHost, &setting::kWeChatClientId},
    {kRegionalPlatform, 138004, &setting::kRegionalAuthHost, nullptr},
};

std::wstring ChapterHost() { return GetAppSettings()->ReadString(setting::kChapterHost); }

// The navigated address, when it is one: bounded and valid UTF-8.
bool ReadAddress(const COPYDATASTRUCT& data, std::wstring& address) {
  if (!data.lpData || data.cbData == 0 || data.cbData > kMaxNavigatedAddress) return false;
  const std::string bytes(static_cast<const char*>(data.lpData), data.cbData);
  address = Utf8ToWide(bytes);
  return !address.empty() && WideToUtf8(address) == bytes;
}

}  // namespace

CThirdPartyLoginUI* CThirdPartyLoginUI::GetInstance() {
  static std::mutex lock;
  static CThirdPartyLoginUI* instance = nullptr;
  std::lock_guard guard(lock);
  if (!instance) instance = new CThirdPartyLoginUI;
  return instance;
}

CThirdPartyLoginUI::~CThirdPartyLoginUI() {
  if (m_pendingRequest == 0) return;
  if (CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine()) engine->CancelTask(m_pendingRequest);
}

bool CThirdPartyLoginUI::RegisterWindowClass(HINSTANCE instance) {
  s_instance = instance;
  WNDCLASSEX windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &CThirdPartyLoginUI::WebHostWndProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWebHostClassName;
  return RegisterClassEx(&windowClass) != 0;
}

DuiLib::CControlUI* CThirdPartyLoginUI::CreateControl(const wchar_t* name) { return CreateProgramControl(name); }

void CThirdPartyLoginUI::InitWindow() {
  // A start-up that did not register the page window's class yet still gets a page window.
  WNDCLASSEX known;
  if (!GetClassInfoEx(s_instance, kWebHostClassName, &known)) RegisterWindowClass(s_instance);
  m_webHost = CreateWindowEx(0, kWebHostClassName, L"", WS_CHILD, kWebHostArea.left, kWebHostArea.top,
                             kWebHostArea.right - kWebHostArea.left, kWebHostArea.bottom - kWebHostArea.top, m_hWnd,
                             nullptr, s_instance, nullptr);
  m_title = static_cast<DuiLib::CLabelUI*>(m_PaintManager.FindControl(L"title"));
  m_loading = m_PaintManager.FindControl(L"loading_lay");
}

void CThirdPartyLoginUI::StartLogin(int provider) {
  if (m_loading) m_loading->SetVisible(true);
  ::ShowWindow(m_webHost, SW_HIDE);
  CZvCefLib::GetInstance()->Init();
  for (const SProviderPage& page : kProviderPages) {
    if (page.provider != provider) continue;
    if (m_title) m_title->SetText(account_login::Text(page.title).c_str());
    CAppSettings& settings = *GetAppSettings();
    SOutsideLoginHosts hosts{PlatformHosts().ssoHost, ChapterHost(), settings.ReadString(*page.host),
                             page.clientId ? settings.ReadString(*page.clientId) : L""};
    ShowPage(BuildProviderPage(provider, hosts));
  }
  ClearCookies();
  m_provider = provider;
}

void CThirdPartyLoginUI::ShowPage(const std::wstring& address) { CZvCefLib::GetInstance()->ShowByUrl(m_webHost, address); }

void CThirdPartyLoginUI::ClearCookies() {
  HMODULE module = CZvCefLib::GetInstance()->Module();
  auto clear = module ? reinterpret_cast<void (*)(void*)>(GetProcAddress(module, "ZvCefClearAllCookie")) : nullptr;
  if (clear) clear(m_webHost);
}

void CThirdPartyLoginUI::ResetPage() { ShowPage(L"about:blank"); }

LRESULT CThirdPartyLoginUI::WebHostWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA && lParam) {
    CThirdPartyLoginUI& self = *GetInstance();
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    std::wstring address;
    if (data.dwData == kPageLoadedReport) {
      if (self.m_loading) self.m_loading->SetVisible(false);
      ::ShowWindow(self.m_webHost, SW_SHOW);
    } else if (data.dwData == kPageMessageReport && data.lpData && data.cbData < kMaxPageMessage) {
      const auto* text = static_cast<const char*>(data.lpData);
      if (self.m_pageMessages) {
        self.m_pageMessages(static_cast<int>(data.dwData), std::string(text, strnlen(text, data.cbData)), "exam");
      }
    } else if (data.dwData == kPageNavigatedReport && ReadAddress(data, address)) {
      self.OnPageNavigated(address);
    }
  }
  return DefWindowProc(window, message, wParam, lParam);
}

void CThirdPartyLoginUI::OnPageNavigated(const std::wstring& address) {
  const SOutsideCallback callback = ParseOutsideCallback(address, ChapterHost());
  if (!callback.isCallback) {
    if (IsOutsideLoginTurnedBack(address, PlatformHosts().ssoHost, ChapterHost())) ResetPage();
    return;
  }
  CZVCloudUser& session = *GetCloudUserService();
  auto listener = MakeHttpDelegate(this, &CThirdPartyLoginUI::OnOutsideLoginResult);
  if (!callback.sessionId.empty()) {
    ShowWindow(false, true);
    session.LoginBySessionId(callback.sessionId, listener);
  } else if (!callback.token.empty() && !callback.userId.empty()) {
    ShowWindow(false, true);
    m_pendingRequest = session.ThirdPartyLogin(listener, callback.userId, L"", kTokenSourcePlatform, callback.token, L"");
  } else {
    ShowToast(account_login::Text(kNoCallbackValuesText).c_str(), true, kToastMs);
  }
}

void CThirdPartyLoginUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender || wcscasecmp(msg.pSender->GetName().GetData(), L"close") != 0) return;
  ResetPage();
  ShowWindow(false, true);
}

bool CThirdPartyLoginUI::OnOutsideLoginResult(void* param) {
  m_pendingRequest = 0;
  if (account_login::TransferFailed(param)) return false;
  CZVCloudUser& session = *GetCloudUserService();
  const std::wstring error = session.GetLastErrorMessage();
  if (session.IsClassInfoReady() && error.empty()) {
    if (m_panel && m_panel->IsPanelVisible()) m_panel->HidePanel();
    session.loginSource = m_provider;
    CStatistics::GetInstance()->SetUserId(static_cast<int32_t>(session.UserId()));
    BroadcastEvent(kLoginAnnouncedEvent, m_provider, 0);
  } else if (!error.empty()) {
    session.loginSource = -1;
  }
  return true;
}
