// The outside-account login window: the provider's authorisation page in the
// embedded browser inside a child window of its own ("PavletWebWindow"), whose
// window procedure watches what the browser reports by copy-data: 30005 the
// page finished loading, 30003 a page message, 30001 an address the page went
// to. When the single sign-on redirects to the program's callback address,
// the window hides and opens the user session with the session id, or with
// the outside token and user id, the address carries. One window for the
// process, made on first use and kept for the next login; a token login still
// out when it goes is cancelled. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/dui/window_impl_base.h"

class IAccountPanelHost;
namespace DuiLib {
class CLabelUI;
}  // namespace DuiLib

inline constexpr const wchar_t* kWebHostClassName = L"PavletWebWindow";
inline constexpr ULONG_PTR kPageNavigatedReport = 30001;
inline constexpr ULONG_PTR kPageMessageReport = 30003;
inline constexpr ULONG_PTR kPageLoadedReport = 30005;
// Page messages this large or larger are not passed on.
inline constexpr DWORD kMaxPageMessage = 1048576;
// Navigated addresses longer than this are not read.
inline constexpr DWORD kMaxNavigatedAddress = 8192;

class CThirdPartyLoginUI : public DuiLib::WindowImplBase {
 public:
  // What the frame does with a page message: its code, its text and the event name "exam".
  using PageMessageHandler = std::function<void(int code, const std::string& text, const char* eventName)>;

  static CThirdPartyLoginUI* GetInstance();
  // Once at start-up, with the program instance.
  static bool RegisterWindowClass(HINSTANCE instance);

  void StartLogin(int provider);
  // The panel hidden after an outside login, and where page messages go; both may be unset.
  void SetPanelHost(IAccountPanelHost* host) { m_panel = host; }
  void SetPageMessageHandler(PageMessageHandler handler) { m_pageMessages = std::move(handler); }
  HWND WebHost() const { return m_webHost; }
  int Provider() const { return m_provider; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ThirdPartyLoginUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\ThirdPartyLogin.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;

 private:
  CThirdPartyLoginUI() = default;
  ~CThirdPartyLoginUI() override;
  static LRESULT WebHostWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnPageNavigated(const std::wstring& address);
  void ResetPage();
  void ShowPage(const std::wstring& address);
  void ClearCookies();
  bool OnOutsideLoginResult(void* param);

  DuiLib::CLabelUI* m_title = nullptr;
  DuiLib::CControlUI* m_loading = nullptr;
  HWND m_webHost = nullptr;
  int m_provider = 0;
  uint32_t m_pendingRequest = 0;
  IAccountPanelHost* m_panel = nullptr;
  PageMessageHandler m_pageMessages;
  static inline HINSTANCE s_instance = nullptr;
};
