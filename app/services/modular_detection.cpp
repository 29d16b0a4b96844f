#include "app/services/modular_detection.h"

#include <algorithm>

#include "app/services/auxiliary_windows.h"
#include "app/settings/app_settings.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"

namespace {

const void* Key(const CObservable* subject) { return static_cast<const void*>(subject); }

}  // namespace

bool CModularDetection::Subscribe(Handler downloaded, const std::wstring& module, Handler ready) {
  CModularDetectionMgr* manager = CModularDetectionMgr::GetInstance();
  m_pending = true;
  m_ready[module] = std::move(ready);
  m_downloaded[module] = std::move(downloaded);
  if (std::find(m_watched.begin(), m_watched.end(), module) == m_watched.end()) m_watched.push_back(module);
  // Once per subscription, as the manager is told once per attachment when this detector goes.
  Attach(manager);
  manager->Watch(this, module);
  ModuleCatalogSlot::Get().QueueCheck(module);
  // The callers go on as if the module were there: nothing fetches a missing one yet, and a caller that waited
  // for it (the browser, the office host) would wait for ever; the check only notes what is missing.
  return true;
}

bool CModularDetection::OnModuleReady(const wchar_t* module) {
  auto found = m_ready.find(module);
  if (found == m_ready.end() || !found->second) return true;
  return found->second(module);
}

bool CModularDetection::OnModuleDownloaded(const wchar_t* module) {
  auto found = m_downloaded.find(module);
  if (found == m_downloaded.end() || !found->second) return true;
  ModularityDownloadWindowSlot::Get().PostShowWindow(false);
  found->second(module);
  return true;
}

CModularDetectionMgr* CModularDetectionMgr::GetInstance() {
  static CModularDetectionMgr* const instance = new CModularDetectionMgr();
  return instance;
}

void CModularDetectionMgr::Watch(CModularDetection* detector, const std::wstring& module) {
  std::lock_guard<std::mutex> hold(m_lock);
  const void* key = Key(detector);
  // Only the detector's newest handlers for the name answer, so one delegate of each kind per detector.
  m_ready[module] -= key;
  m_download[module] -= key;
  m_ready[module] += DuiLib::CDelegate(key, [detector](void* name) {
    return detector->OnModuleReady(static_cast<const wchar_t*>(name));
  });
  m_download[module] += DuiLib::CDelegate(key, [detector](void* name) {
    return detector->OnModuleDownloaded(static_cast<const wchar_t*>(name));
  });
}

void CModularDetectionMgr::Update(CObservable* subject) {
  // The subject is half destroyed by now: only its address is used.
  std::lock_guard<std::mutex> hold(m_lock);
  for (auto& [name, source] : m_ready) source -= Key(subject);
  for (auto& [name, source] : m_download) source -= Key(subject);
}

bool CModularDetectionMgr::IsModuleInstalled(const std::wstring& name) {
  CAppSettings* settings = GetAppSettings();
  const SModuleRecord* record = settings == nullptr ? nullptr : settings->FindModule(name);
  if (record == nullptr) return false;
  // A record that names no file would otherwise find the module's folder, or the program folder itself.
  const auto present = [record](const std::wstring& file) {
    return !file.empty() && FileExists(ProgramPath(record->appDirectory, file));
  };
  return present(record->appName) || present(record->versionDat);
}

void CModularDetectionMgr::QueueCheck(const std::wstring& name) {
  if (IsModuleInstalled(name)) return;
  CModuleDownloadMgr::GetModuleDownloadMgr()->RequestModule(name);
}

bool CModularDetectionMgr::NotifyReady(const std::wstring& module) { return Fire(m_ready, module); }

bool CModularDetectionMgr::NotifyDownloaded(const std::wstring& module) { return Fire(m_download, module); }

bool CModularDetectionMgr::Fire(std::map<std::wstring, DuiLib::CEventSource>& sources, const std::wstring& module) {
  DuiLib::CEventSource source;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    auto found = sources.find(module);
    if (found == sources.end() || found->second.IsEmpty()) return true;
    // A copy, so that a handler may subscribe or destroy a detector while it runs.
    source = found->second;
  }
  std::wstring name = module;
  return source(name.data());
}

bool IsModuleInstalled(const std::wstring& module) { return ModuleCatalogSlot::Get().IsModuleInstalled(module); }

CModuleDownloadMgr* CModuleDownloadMgr::GetModuleDownloadMgr() {
  static CModuleDownloadMgr* const instance = new CModuleDownloadMgr();
  return instance;
}

bool CModuleDownloadMgr::RequestModule(const std::wstring& module) {
  std::lock_guard<std::mutex> hold(m_lock);
  if (std::find(m_requested.begin(), m_requested.end(), module) != m_requested.end()) return false;
  m_requested.push_back(module);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CModuleDownloadMgr: module %s is not installed",
           module.c_str());
  return true;
}
