#include "app/shell/startup_steps.h"

#include <chrono>
#include <thread>

#include "app/controls/message_box.h"
#include "app/frame/own_host_process.h"
#include "app/services/frame_services.h"
#include "app/services/startup_password.h"
#include "app/settings/app_settings.h"
#include "cloud/cloud_request_list.h"
#include "core/process/process_lookup.h"
#include "platform/dui/language.h"
#include "platform/pptcom/com_runtime.h"
#include "platform/win/messages.h"
#include "platform/win/shell_execute.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kPasswordTitle = 139000;
constexpr int kFlashMissingText = 139001;
constexpr int kHostRunningText = 139002;
constexpr int kWarningTitle = 121005;
constexpr int kFlashButtons = 127013;
constexpr int kHostButtons = 127014;
constexpr int kWarningType = 2;
constexpr unsigned kFirstButton = 50;
constexpr auto kPauseAfterEndingHost = std::chrono::milliseconds(500);

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

bool IsVisibleWindowOfClass(const wchar_t* className) {
  HWND window = ::FindWindow(className, nullptr);
  return window != nullptr && ::IsWindowVisible(window);
}

}  // namespace

unsigned AskWithoutOwner(int content, int buttons) {
  return ShowMessageBox(nullptr, Text(content).c_str(), Text(kWarningTitle).c_str(), Text(buttons).c_str(),
                        kWarningType, 2, false);
}

bool AskStartupPassword() {
  CAppSettings* settings = GetAppSettings();
  if (settings->ReadString(setting::kPassword).empty()) {
    settings->WriteString(setting::kNotAutoLogin, L"false");
    return true;
  }
  const int result = StartupPasswordSlot::Get().ShowModal(Text(kPasswordTitle));
  if (result == kStartupPasswordClosed || result == kStartupPasswordCancelled) return false;
  settings->WriteString(setting::kNotAutoLogin, result == kStartupPasswordNoAutoLogin ? L"true" : L"false");
  return true;
}

void OfferFlashInstaller() {
  CLSID clsid;
  if (SUCCEEDED(CLSIDFromProgID(L"ShockwaveFlash.ShockwaveFlash", &clsid))) return;
  const std::wstring installer = GetAppSettings()->ReadString(setting::kFlashInstallerUrl);
  if (installer.empty()) return;
  if (AskWithoutOwner(kFlashMissingText, kFlashButtons) != kFirstButton) return;
  ShellExecuteW(nullptr, L"open", installer.c_str(), nullptr, nullptr, SW_SHOW);
}

int CheckRunningHosts() {
  if (IsProcessRunning(L"POWERPNT.EXE") && GetAppSettings()->ReadInt(L"config", L"PPTMode", 0) == 0) {
    if ((IsVisibleWindowOfClass(L"PPTFrameClass") || IsVisibleWindowOfClass(L"PP12FrameClass")) &&
        AskWithoutOwner(kHostRunningText, kHostButtons) != kFirstButton) {
      return kStartupRefusedByTeacher;
    }
    // The teacher's own application, with its unsaved work, is never ended here.
    KillOwnProcesses(L"POWERPNT.EXE", true);
    std::this_thread::sleep_for(kPauseAfterEndingHost);
  }
  KillOwnProcesses(L"SOFFICE.BIN", true);
  return 0;
}

void LoadNoviceGuideTaskList() { NoviceGuideSlot::Get().LoadTaskList(); }

void CreateHeldRequestsAndScripting() {
  CCloudRequestList::GetInstance();
  LuaManagerSlot::Get().RegisterHostFunctions();
}
