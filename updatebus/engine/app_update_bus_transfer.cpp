// The engine's transfer worker and the operations Stop winds a job down with.
#include <chrono>
#include <thread>

#include "updatebus/engine/app_update_bus.h"
#include "updatebus/log/log_site.h"
#include "updatebus/record/server_database.h"
#include "updatebus/tools/common_tool.h"
#include "updatebus/util/conversions.h"

namespace assistantOrvane {

using tandrel::log::kInfo;
using tandrel::log::kWarning;

namespace {

constexpr auto kPollPause = std::chrono::milliseconds(500);
constexpr auto kReleasePause = std::chrono::milliseconds(50);
constexpr uint64_t kReleaseBudgetMs = 5000;
std::atomic<uint64_t> g_sendIdleLimitMs{60000};

unsigned long long Ull(uint64_t value) { return static_cast<unsigned long long>(value); }

uint64_t SteadyMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace

void _CAppUpdateBusImpl::SetSendIdleLimitMs(uint64_t limit) { g_sendIdleLimitMs = limit; }

// Drops finished and empty entries and picks the earliest task that has not started.
std::shared_ptr<CSendAppInstallFile> _CAppUpdateBusImpl::SelectNextTask() {
  std::lock_guard lock(trans_tasks_mutex_);
  for (auto it = m_trans_tasks.begin(); it != m_trans_tasks.end();) {
    if (!*it) {
      it = m_trans_tasks.erase(it);
      continue;
    }
    if ((*it)->CheckTaskFinished()) {
      const TransTaskInfo info = (*it)->GetTaskInfo();
      TANDREL_LOG(kInfo, "[TransProcess] release: recordid:%llu, send_file:%llu send finished",
                  Ull(info.record_sessionid), Ull(info.send_file_sessionid));
      it = m_trans_tasks.erase(it);
      continue;
    }
    if (!(*it)->IsSendStarted()) return *it;
    ++it;
  }
  return nullptr;
}

void _CAppUpdateBusImpl::FillMd5(uint64_t recordId) {
  auto* store = ServerDatabase::GetInstance();
  ApkInfo apk;
  if (!store->GetRecordApkInfo(recordId, apk) || !apk.md5.empty()) return;
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::InitInstallRecord]: LoadApk, file_path=%s before md5", apk.file_path.c_str());
  apk.md5 = CCommonTool::GetInstance()->GetFileMd5(utils::Utf8ToAnsi(apk.file_path));
  store->SetRecordApkInfo(recordId, apk);
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::InitInstallRecord]: LoadApk, file_path=%s, md5= %s", apk.file_path.c_str(),
              apk.md5.c_str());
}

void _CAppUpdateBusImpl::TransProcess() {
  TANDREL_LOG(kInfo, "[_CAppUpdateBusImpl::TransProcess]  thread begin");
  while (!stopped_) {
    std::this_thread::sleep_for(kPollPause);
    std::shared_ptr<CSendAppInstallFile> current = SelectNextTask();
    // A stop during the pause starts nothing more.
    if (!current || stopped_) continue;
    const TransTaskInfo info = current->GetTaskInfo();
    FillMd5(info.record_sessionid);
    current->SendFile();
    while (!current->IsSendFinished() && !stopped_) {
      std::this_thread::sleep_for(kPollPause);
      if (!current->IsSendFinished() && current->IdleMs() > g_sendIdleLimitMs) {
        TANDREL_LOG(kWarning, "[TransProcess]: recordid:%llu, send_file:%llu no report, given up",
                    Ull(info.record_sessionid), Ull(info.send_file_sessionid));
        current->Abandon();
      }
    }
    if (current->IsSendFinished()) {
      TANDREL_LOG(kInfo, "[TransProcess]: recordid:%llu, send_file:%llu send finished", Ull(info.record_sessionid),
                  Ull(info.send_file_sessionid));
    }
    if (stopped_) current->Cancel();
  }
  TANDREL_LOG(kInfo, "[_CAppUpdateBusImpl::TransProcess]  thread end");
}

void _CAppUpdateBusImpl::CheckCmdTimeOut() {
  std::map<uint64_t, std::shared_ptr<CAppCmdBase>> commands;
  {
    std::lock_guard lock(query_cmd_tasks_mutex_);
    commands = m_query_cmd_tasks;
  }
  for (auto& [id, command] : commands) command->CheckTimeOut();
}

void _CAppUpdateBusImpl::StopQueryCmdTasks() {
  std::map<uint64_t, std::shared_ptr<CAppCmdBase>> commands;
  {
    std::lock_guard lock(query_cmd_tasks_mutex_);
    commands = m_query_cmd_tasks;
  }
  for (auto& [id, command] : commands) command->Cancel();
  CheckCmdTimeOut();
}

void _CAppUpdateBusImpl::CancelTransTasks() {
  std::vector<std::shared_ptr<CSendAppInstallFile>> tasks;
  {
    std::lock_guard lock(trans_tasks_mutex_);
    tasks = m_trans_tasks;
  }
  for (auto& task : tasks) {
    if (task) task->Cancel();
  }
}

// Waits, within one 5 s budget, for the stopped commands to report and the cancelled
// tasks to finish. It pauses without holding a lock, so the reports can get in.
void _CAppUpdateBusImpl::WaitReleaseTask() {
  const uint64_t start = SteadyMs();
  const auto spent = [start] { return SteadyMs() - start > kReleaseBudgetMs; };
  for (;;) {
    size_t left;
    {
      std::lock_guard lock(query_cmd_tasks_mutex_);
      left = m_query_cmd_tasks.size();
    }
    if (left == 0 || spent()) break;
    TANDREL_LOG(kInfo, "[WaitReleaseTask] m_query_cmd_tasks.size :%d", static_cast<int>(left));
    std::this_thread::sleep_for(kReleasePause);
  }
  for (;;) {
    size_t left;
    {
      std::lock_guard lock(trans_tasks_mutex_);
      for (auto it = m_trans_tasks.begin(); it != m_trans_tasks.end();) {
        if (!*it || (*it)->CheckTaskFinished() || !(*it)->IsSendStarted()) {
          if (*it) {
            const TransTaskInfo info = (*it)->GetTaskInfo();
            TANDREL_LOG(kInfo, "[WaitReleaseTask] release: recordid:%llu, send_file:%llu send finished",
                        Ull(info.record_sessionid), Ull(info.send_file_sessionid));
          }
          it = m_trans_tasks.erase(it);
        } else {
          (*it)->Cancel();
          ++it;
        }
      }
      left = m_trans_tasks.size();
    }
    if (left == 0 || spent()) return;
    TANDREL_LOG(kInfo, "[WaitReleaseTask] m_trans_tasks.size :%d", static_cast<int>(left));
    std::this_thread::sleep_for(kReleasePause);
  }
}

}  // namespace assistantOrvane
