#include "cloud/respack/zv_cloud_res_pack_manager.h"

#include <vector>

#include "core/thread/singleton.h"

namespace {

constexpr size_t kResourceIdLimit = 200;

}  // namespace

CZVCloudResPackManager* CZVCloudResPackManager::GetInstance() {
  return orva::CSingleton<CZVCloudResPackManager>::GetInstance();
}

CZVCloudResPackManager::CZVCloudResPackManager(std::chrono::milliseconds readyLimit) : m_readyLimit(readyLimit) {}

CZVCloudResPackManager::~CZVCloudResPackManager() { Stop(); }

void CZVCloudResPackManager::Start() {
  std::lock_guard lock(m_wakeLock);
  if (!m_worker.joinable()) {
    m_stopping = false;
    m_worker = std::thread([this] { WorkerLoop(); });
  }
}

void CZVCloudResPackManager::Stop() {
  {
    std::lock_guard lock(m_wakeLock);
    m_stopping = true;
  }
  m_wake.notify_all();
  if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id()) {
    m_worker.join();
  }
}

bool CZVCloudResPackManager::IsSafeResourceId(const std::wstring& resourceId) {
  if (resourceId.empty() || resourceId == L"." || resourceId == L".." || resourceId.size() > kResourceIdLimit) {
    return false;
  }
  for (wchar_t c : resourceId) {
    if (c < 0x20 || c == 0x7F || c == L'/' || c == L'\\' || c == L':') {
      return false;
    }
  }
  return true;
}

bool CZVCloudResPackManager::AddJob(const SResPackJob& job, const CHttpDelegateBase& progress,
                                    const CHttpDelegateBase& completion) {
  if (!IsSafeResourceId(job.resourceId) || CZVCloudResPack::ArchiveInfoPath(job.kind, job.resourceId, 0).empty()) {
    return false;
  }
  {
    std::lock_guard lock(m_lock);
    if (m_jobs.count(job.resourceId) != 0) {
      return false;
    }
    m_jobs[job.resourceId] = std::make_shared<CZVCloudResPack>(m_lock, job, progress, completion,
                                                               CZVCloudResPack::Clock::now() + m_readyLimit);
  }
  {
    std::lock_guard lock(m_wakeLock);
    m_woken = true;
  }
  m_wake.notify_all();
  return true;
}

size_t CZVCloudResPackManager::JobCount() const {
  std::lock_guard lock(m_lock);
  return m_jobs.size();
}

void CZVCloudResPackManager::WorkerLoop() {
  while (true) {
    {
      std::unique_lock lock(m_wakeLock);
      m_wake.wait_for(lock, kPassInterval, [this] { return m_woken || m_stopping; });
      if (m_stopping) {
        return;
      }
      m_woken = false;
    }
    Pass();
  }
}

void CZVCloudResPackManager::Pass() {
  std::vector<std::shared_ptr<CZVCloudResPack>> jobs;
  {
    std::lock_guard lock(m_lock);
    for (const auto& [id, job] : m_jobs) {
      jobs.push_back(job);
    }
  }
  const auto now = CZVCloudResPack::Clock::now();
  for (const auto& job : jobs) {
    if (job->RequestArchiveInfo(now) || job->IsKept() || !job->CanBeDeleted()) {
      continue;
    }
    std::lock_guard lock(m_lock);
    for (auto it = m_jobs.begin(); it != m_jobs.end(); ++it) {
      if (it->second == job) {
        m_jobs.erase(it);
        break;
      }
    }
  }
}
