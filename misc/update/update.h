// The program's self-update client. It asks the update channel (pre-release
// when the marker file exists, else release) whether a newer build exists,
// fetches the new build's description, starts the updater and watches it
// through the shared status record, and tells its one listener each status
// code: 1 ready, 2 up to date, 3 failed, 8 and 12 progress.
//
// Requests and their answers run on the UI thread (the HTTP engine delivers
// them there). One monitor thread at most copies the record every second and
// tells the listener from its own thread, so the listener only stores and
// posts. The record copy is locked, the checking flag and the awaited task
// are atomic. The destructor stops and joins the monitor, cancels a pending
// request and closes the mapping and the updater's handle; the frame owns
// the object through start-up, which installs it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "app/services/frame_services.h"
#include "app/services/update_status_source.h"
#include "misc/update/version_text.h"
#include "platform/maker/updater/update_status_record.h"
#include "platform/win/win_types.h"

class CHttpTaskManager;

class CUpdate : public IUpdate, public IUpdateStatusSource {
 public:
  static constexpr auto kMonitorPeriod = std::chrono::milliseconds(1000);

  // Without an engine no request is ever sent (and a check fails at once).
  explicit CUpdate(CHttpTaskManager* engine, std::chrono::milliseconds monitorPeriod = kMonitorPeriod);
  ~CUpdate() override;
  CUpdate(const CUpdate&) = delete;
  CUpdate& operator=(const CUpdate&) = delete;

  void CheckForUpdate() override;
  void RunCoverUpdate(const std::wstring& documentPath) override;
  void SignalStop() override;

  void SetStatusListener(std::function<bool(int)> listener) override;
  std::wstring NewVersion() override { return GetNewVersion(); }
  std::wstring Description() override { return GetUpdateLog(); }

  std::wstring GetNewVersion() const;
  std::wstring GetUpdateLog() const;
  UpdateStatusRecord StatusCopy() const;
  bool IsChecking() const { return m_checking; }

  bool RequestPreUpdateVersion();
  bool RequestUpdateVersion();
  bool OnPreUpdateVersion(void* reply) { return OnVersion(reply, true); }
  bool OnUpdateVersion(void* reply) { return OnVersion(reply, false); }
  bool OnPreUpdateLog(void* reply) { return OnLog(reply, true); }
  bool OnUpdateLog(void* reply) { return OnLog(reply, false); }
  void StartUpdater(int mode);
  bool NotifyState(int code);

  // 1 when the offered version is older, -1 when it is newer, 0 when equal.
  static int CompareVersions(const SVersion4& installed, const SVersion4& offered);
  // The updater's whole command line for a mode.
  static std::wstring UpdaterArguments(int mode);

 private:
  bool SendRequest(const wchar_t* path, bool (CUpdate::*callback)(void*));
  bool OnVersion(void* reply, bool preRelease);
  bool OnLog(void* reply, bool preRelease);
  bool FallBackOrFail(bool preRelease);
  bool OpenStatusMapping();
  bool CreateStatusMapping();
  void StartMonitor();
  void MonitorUpdater();
  // True when the monitor is to end.
  bool ActOnRecord();
  void StopMonitor();

  CHttpTaskManager* m_engine;
  const std::chrono::milliseconds m_monitorPeriod;
  std::atomic<bool> m_checking{false};
  std::atomic<uint32_t> m_taskId{0};

  mutable std::mutex m_textLock;
  std::wstring m_newVersion;
  std::wstring m_updateLog;

  std::mutex m_listenerLock;
  std::function<bool(int)> m_listener;

  HANDLE m_mapping = nullptr;
  void* m_view = nullptr;
  HANDLE m_updater = nullptr;
  mutable std::mutex m_recordLock;
  UpdateStatusRecord m_status;

  std::mutex m_stopLock;
  std::condition_variable m_stopChanged;
  bool m_stop = false;
  std::thread m_monitor;
};
