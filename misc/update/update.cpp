#include "misc/update/update.h"

#include <cstdio>
#include <cstring>

#include "app/settings/cloud_cache_root.h"
#include "app/settings/cover_update_arguments.h"
#include "cloud/download/cloud_download.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/process/process_lookup.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "platform/maker/updater/update_settings.h"
#include "platform/win/clock.h"
#include "platform/win/file_mapping.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"

namespace {

constexpr int kReady = 1;
constexpr int kUpToDate = 2;
constexpr int kFailed = 3;
constexpr int kPreReleaseMode = 2;
constexpr int kReleaseMode = 3;
constexpr wchar_t kUpdater[] = L"update";

struct SPaths {
  const wchar_t* version;
  const wchar_t* log;
};
constexpr SPaths kPreReleasePaths{L"pre_update/version.dat?id=%08lX", L"pre_update/update.dat?id=%08lX"};
constexpr SPaths kReleasePaths{L"update/version.dat?id=%08lX", L"update/update.dat?id=%08lX"};
constexpr wchar_t kChannelRoot[] = L"/v0.1/static/ppt/final_update/";

std::wstring RequestPath(const wchar_t* pattern) {
  wchar_t tail[64];
  std::swprintf(tail, 64, pattern, static_cast<unsigned long>(GetTickCount()));
  return std::wstring(kChannelRoot) + tail;
}

const CDownloadResult& Reply(void* argument) { return *static_cast<const CDownloadResult*>(argument); }

std::string Body(const CDownloadResult& reply) {
  if (reply.data == nullptr || reply.length <= 0) return {};
  return std::string(reply.data, static_cast<size_t>(reply.length)).c_str();
}

bool StartProgram(const std::wstring& program, std::wstring commandLine, HANDLE* process) {
  STARTUPINFO startup{};
  PROCESS_INFORMATION started{};
  const std::wstring folder = GetAppDirectory();
  if (!CreateProcess(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                     &startup, &started)) {
    return false;
  }
  CloseHandle(started.hThread);
  if (process != nullptr) {
    *process = started.hProcess;
  } else {
    CloseHandle(started.hProcess);
  }
  return true;
}

}  // namespace

CUpdate::CUpdate(CHttpTaskManager* engine, std::chrono::milliseconds monitorPeriod)
    : m_engine(engine), m_monitorPeriod(monitorPeriod) {}

CUpdate::~CUpdate() {
  StopMonitor();
  if (const uint32_t task = m_taskId.exchange(0)) ZVCloudCancelDownload(task, nullptr, nullptr);
  if (m_updater != nullptr) CloseHandle(m_updater);
  if (m_view != nullptr) UnmapViewOfFile(m_view);
  if (m_mapping != nullptr) CloseHandle(m_mapping);
}

void CUpdate::SignalStop() {
  std::lock_guard lock(m_stopLock);
  m_stop = true;
  m_stopChanged.notify_all();
}

void CUpdate::StopMonitor() {
  SignalStop();
  if (m_monitor.joinable()) m_monitor.join();
}

void CUpdate::SetStatusListener(std::function<bool(int)> listener) {
  std::lock_guard lock(m_listenerLock);
  m_listener = std::move(listener);
}

std::wstring CUpdate::GetNewVersion() const {
  std::lock_guard lock(m_textLock);
  return m_newVersion;
}

std::wstring CUpdate::GetUpdateLog() const {
  std::lock_guard lock(m_textLock);
  return m_updateLog;
}

UpdateStatusRecord CUpdate::StatusCopy() const {
  std::lock_guard lock(m_recordLock);
  return m_status;
}

void CUpdate::CheckForUpdate() {
  if (m_checking.exchange(true)) return;
  {
    std::lock_guard lock(m_textLock);
    m_newVersion.clear();
  }
  const bool preRelease = FileExists(ReadUpdateSettings().preReleaseMarker);
  if (!(preRelease ? RequestPreUpdateVersion() : RequestUpdateVersion())) NotifyState(kFailed);
}

bool CUpdate::SendRequest(const wchar_t* path, bool (CUpdate::*callback)(void*)) {
  if (m_engine == nullptr) {
    m_checking = false;
    return false;
  }
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  m_taskId = m_engine->AddTask(ReadUpdateSettings().host, RequestPath(path), L"", L"GET", "", 80,
                               MakeHttpDelegate(this, callback), none, none, true, false, 0, nullptr);
  return true;
}

bool CUpdate::RequestPreUpdateVersion() { return SendRequest(kPreReleasePaths.version, &CUpdate::OnPreUpdateVersion); }
bool CUpdate::RequestUpdateVersion() { return SendRequest(kReleasePaths.version, &CUpdate::OnUpdateVersion); }

bool CUpdate::FallBackOrFail(bool preRelease) {
  if (!preRelease || !RequestUpdateVersion()) NotifyState(kFailed);
  return false;
}

bool CUpdate::OnVersion(void* argument, bool preRelease) {
  const CDownloadResult& reply = Reply(argument);
  if (reply.taskId != m_taskId) return true;
  if (reply.code != 0) return FallBackOrFail(preRelease);
  const std::string body = Body(reply);
  {
    std::lock_guard lock(m_textLock);
    m_newVersion = AnsiToWide(body);
  }
  const std::optional<SVersion4> offered = ParseOfferedVersion(body);
  if (!offered) return FallBackOrFail(preRelease);
  const SVersion4 installed = ReadInstalledVersion(ProgramPath(L"version.dat"));
  if (CompareVersions(installed, *offered) < 0) {
    const SPaths& paths = preRelease ? kPreReleasePaths : kReleasePaths;
    if (!SendRequest(paths.log, preRelease ? &CUpdate::OnPreUpdateLog : &CUpdate::OnUpdateLog)) NotifyState(kFailed);
    return true;
  }
  NotifyState(kUpToDate);
  return false;
}

bool CUpdate::OnLog(void* argument, bool preRelease) {
  const CDownloadResult& reply = Reply(argument);
  if (reply.taskId != m_taskId) return true;
  if (reply.code != 0) {
    NotifyState(kFailed);
    return false;
  }
  const std::wstring log = AnsiToWide(Body(reply));
  {
    std::lock_guard lock(m_textLock);
    m_updateLog = log;
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"GetUpdateLog %s", log.c_str());
  StartUpdater(preRelease ? kPreReleaseMode : kReleaseMode);
  return true;
}

std::wstring CUpdate::UpdaterArguments(int mode) {
  switch (mode) {
    case 0:
      return L" localnetupdate";
    case 1:
    case 3:
      return L" selfupdate";
    case 2:
      return L" qaupdate";
    default:
      return {};
  }
}

bool CUpdate::OpenStatusMapping() {
  m_mapping = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, kUpdateSharedMemoryName);
  if (m_mapping == nullptr) return false;
  m_view = MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, kUpdateSharedMemoryBytes);
  return m_view != nullptr;
}

bool CUpdate::CreateStatusMapping() {
  if (m_mapping != nullptr) CloseHandle(m_mapping);
  m_mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kUpdateSharedMemoryBytes,
                                kUpdateSharedMemoryName);
  m_view = m_mapping == nullptr ? nullptr : MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, kUpdateSharedMemoryBytes);
  return m_view != nullptr;
}

void CUpdate::StartUpdater(int mode) {
  const bool ours = m_view != nullptr;
  const bool existed = ours || OpenStatusMapping();
  if (!existed && !CreateStatusMapping()) {
    NotifyState(kFailed);
    return;
  }
  EnableDebugPrivilege();
  DWORD running = 0;
  if (existed && GetProcessIdByName(kUpdater, running) && IsProcessOfThisLogin(running)) {
    if (m_updater == nullptr) m_updater = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, running);
  } else if (existed && !ours) {
    // Someone else's mapping without an updater: the check ends as failed, so later checks can run.
    NotifyState(kFailed);
    return;
  } else {
    // A fresh run reports on a clean record, not on what the last run left in ours.
    {
      std::lock_guard lock(m_recordLock);
      std::memset(m_view, 0, sizeof(UpdateStatusRecord));
    }
    if (m_updater != nullptr) CloseHandle(m_updater);
    m_updater = nullptr;
    StartProgram(ProgramPath(kUpdater), UpdaterArguments(mode), &m_updater);
  }
  m_checking = false;
  StartMonitor();
}

void CUpdate::StartMonitor() {
  // One monitor per object: a running one already watches the same record.
  if (m_monitor.joinable()) {
    std::lock_guard lock(m_stopLock);
    if (!m_stop) return;
  }
  if (m_monitor.joinable()) m_monitor.join();
  {
    std::lock_guard lock(m_stopLock);
    m_stop = false;
  }
  m_monitor = std::thread([this] { MonitorUpdater(); });
}

void CUpdate::MonitorUpdater() {
  for (;;) {
    {
      std::unique_lock lock(m_stopLock);
      if (m_stopChanged.wait_for(lock, m_monitorPeriod, [this] { return m_stop; })) return;
    }
    if (ActOnRecord()) break;
  }
  std::lock_guard lock(m_stopLock);
  m_stop = true;
}

bool CUpdate::ActOnRecord() {
  UpdateStatusRecord record;
  {
    std::lock_guard lock(m_recordLock);
    std::memcpy(&m_status, m_view, sizeof m_status);
    record = m_status;
  }
  switch (record.state) {
    case update_state::kStopped:
      return true;
    case update_state::kFailed:
      NotifyState(kFailed);
      return true;
    case update_state::kReady:
      NotifyState(kReady);
      return true;
    case update_state::kDownloading:
    case update_state::kVerifying:
      NotifyState(record.state);
      break;
    default:
      break;
  }
  DWORD exitCode = STILL_ACTIVE;
  if (m_updater != nullptr && GetExitCodeProcess(m_updater, &exitCode) && exitCode != STILL_ACTIVE) {
    // The updater may have written its last state just before it ended.
    std::memcpy(&record, m_view, sizeof record);
    if (record.state == update_state::kReady) {
      NotifyState(kReady);
      return true;
    }
    {
      std::lock_guard lock(m_recordLock);
      m_status.state = update_state::kFailed;
    }
    NotifyState(kFailed);
    return true;
  }
  return false;
}

bool CUpdate::NotifyState(int code) {
  m_checking = false;
  m_taskId = 0;
  std::lock_guard lock(m_listenerLock);
  return m_listener && m_listener(code);
}

int CUpdate::CompareVersions(const SVersion4& installed, const SVersion4& offered) {
  for (size_t i = 0; i < installed.size(); ++i) {
    if (installed[i] != offered[i]) return offered[i] < installed[i] ? 1 : -1;
  }
  return 0;
}

void CUpdate::RunCoverUpdate(const std::wstring& documentPath) {
  StartProgram(ProgramPath(kUpdater), CoverUpdateArguments(documentPath, GetCloudCacheRoot()), nullptr);
}
