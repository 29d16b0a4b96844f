#include "app/frame/routing/update_status_handler.h"

#include "app/frame/main_frame.h"
#include "app/frame/routing/update_download_size.h"
#include "app/services/update_status_source.h"
#include "app/services/window_message_services.h"
#include "app/settings/app_settings.h"
#include "core/text/program_paths.h"

namespace {

constexpr int kDownloaded = 1;
constexpr UINT kShowUpdateTip = 1825;
constexpr UINT kUpdateProgress = 1826;
constexpr UINT kShowUpdateWindow = 2026;

bool ShowsProgress(int status) { return status == 3 || status == 8 || status == 12; }

}  // namespace

CUpdateStatusHandler::~CUpdateStatusHandler() {
  if (m_listening) UpdateStatusSourceSlot::Get().SetStatusListener({});
}

void CUpdateStatusHandler::Listen() {
  UpdateStatusSourceSlot::Get().SetStatusListener([this](int status) { return OnStatus(status); });
  m_listening = true;
}

bool CUpdateStatusHandler::OnStatus(int status) {
  m_frame.m_nUpdateState = status;
  GetAppSettings()->updateCheckState = status;
  if (status == kDownloaded && !MeasureDownloadedUpdate()) return false;
  if (ShowsProgress(status)) ::PostMessage(m_frame.GetSafeHwnd(), kUpdateProgress, 0, 0);
  m_frame.m_nLastUpdateState = m_frame.m_nUpdateState;
  return true;
}

bool CUpdateStatusHandler::MeasureDownloadedUpdate() {
  std::vector<std::wstring> modules;
  for (const SModuleRecord& module : GetAppSettings()->Modules()) modules.push_back(module.name);
  const std::optional<uint64_t> bytes = CountUpdateDownloadBytes(ProgramPath(L"Temp"), modules);
  if (!bytes) return false;
  m_frame.m_nUpdateBytes = *bytes;
  IUpdateStatusSource& source = UpdateStatusSourceSlot::Get();
  m_frame.m_strUpdateVersion = source.NewVersion();
  m_frame.m_strUpdateInfo = source.Description();
  ::PostMessage(m_frame.GetSafeHwnd(), kShowUpdateTip, 0, 0);
  if (WindowMessageServicesSlot::Get().HasUpdateWindow()) ::PostMessage(m_frame.GetSafeHwnd(), kShowUpdateWindow, 1, 0);
  return true;
}
