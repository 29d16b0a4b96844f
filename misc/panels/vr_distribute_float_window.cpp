#include "misc/panels/vr_distribute_float_window.h"

#include "app/controls/message_box.h"
#include "app/controls/toast.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "core/helpers/process_singleton.h"
#include "core/sibling/vr_dispatch_events.h"
#include "core/text/program_paths.h"
#include "misc/help/click_trace.h"
#include "platform/dui/language.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"
#include "platform/win/window_placement.h"

namespace {

constexpr const wchar_t* kAssistant = L"bin\\Plugins\\kyr\\Relayde.exe";
constexpr int kMessageBoxType = 2;
constexpr int kMessageBoxCloseResult = 2;

std::wstring DeviceType() { return GetAppSettings()->ReadString(setting::kDevType); }

}  // namespace

CVRDistributeFloatWindow* CVRDistributeFloatWindow::GetInstance() { return ProcessSingleton<CVRDistributeFloatWindow>(); }

HWND CVRDistributeFloatWindow::Create(HWND owner, const wchar_t* name, DWORD style, DWORD exStyle) {
  return DuiLib::WindowImplBase::Create(owner, name, style, exStyle, 0, 0, 0, 0);
}

void CVRDistributeFloatWindow::ShowPackage(const std::wstring& description) { ReadPackage(description); }

bool CVRDistributeFloatWindow::ReadPackage(const std::wstring& description) {
  if (!ReadVRDescription(description, m_package)) return false;
  m_package.installer = FindInstaller(PackageFolder(m_package.path), DeviceType());
  return true;
}

bool CVRDistributeFloatWindow::Distribute() {
  if (VRDispatchEvents::GetInstance()->State() == VRDispatchEvents::kDistributing) {
    const DuiLib::CDuiString title = DuiLib::CLanguage::Format(kRunningTitleText, {m_distributingSlideId});
    ShowMessageBox(::GetForegroundWindow(), DuiLib::CLanguage::GetText(kRunningContentText), title,
                   DuiLib::CLanguage::GetText(kButtonText), kMessageBoxType, kMessageBoxCloseResult, true);
    return false;
  }
  if (m_package.installer.empty() && m_package.resourceType == L"0") {
    ShowToast(DuiLib::CLanguage::GetText(kNoInstallerText), true, kToastMs);
    return false;
  }
  m_distributingSlideId = m_slideId;
  const std::wstring program = ProgramPath(kAssistant);
  std::wstring commandLine = L"\"" + program + L"\"" +
                             BuildDistributionArguments(m_package, DeviceType(), GetAppSettings()->GetLanguageCode());
  STARTUPINFO startup;
  PROCESS_INFORMATION started;
  if (!CreateProcess(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &started)) {
    return false;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

void CVRDistributeFloatWindow::Notify(DuiLib::TNotifyUI& msg) {
  if (IsTracedClickOn(msg, L"VRDistribute")) Distribute();
}
