#include "remote/files/phone_file_transfer_manager.h"

#include <algorithm>
#include <iterator>

#include "core/hash/crc32.h"
#include "core/log/log.h"
#include "core/thread/singleton.h"
#include "remote/users/mobile_user_registry.h"

namespace {

constexpr wchar_t kCloudServerPath[] = L"/ppt_message/ppt";
// How often the worker looks for receives that went quiet: once a second, or
// more often for a shorter time-out.
constexpr std::chrono::milliseconds kIdleSweepPeriod = std::chrono::seconds(1);
constexpr std::chrono::milliseconds kShortestIdleSweep{10};

bool PathFits(const std::wstring& path) { return path.size() <= kMaxTransferPath; }

}  // namespace

CPhoneFileTransferManager::~CPhoneFileTransferManager() { Stop(); }

bool CPhoneFileTransferManager::Init() {
  std::lock_guard lock(m_queueLock);
  if (!m_worker.joinable()) {
    m_stop = false;
    m_worker = std::thread([this] { WorkerThread(); });
  }
  return true;
}

void CPhoneFileTransferManager::Stop() {
  {
    std::lock_guard lock(m_queueLock);
    m_stop = true;
    m_queue.clear();
  }
  m_wake.notify_all();
  {
    std::lock_guard lock(m_sendMapLock);
    for (auto& [crc, task] : m_running) task->Cancel();
  }
  if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id()) {
    m_worker.join();
  }
}

void CPhoneFileTransferManager::SetPacing(const SSendPacing& pacing) {
  std::lock_guard lock(m_sendMapLock);
  m_pacing = pacing;
}

void CPhoneFileTransferManager::SetReceiveLimits(const SReceiveLimits& limits) {
  m_openPerPhone = limits.openPerPhone;
  m_idleTimeoutMs = limits.idleTimeout.count();
  m_wake.notify_all();
}

size_t CPhoneFileTransferManager::QueuedSends() {
  std::lock_guard lock(m_queueLock);
  return m_queue.size();
}

bool CPhoneFileTransferManager::RunSend(CFileSendTask& task) {
  if (!task.Open()) {
    return false;
  }
  SSendPacing pacing;
  std::multimap<uint32_t, CFileSendTask*>::iterator entry;
  {
    std::lock_guard lock(m_sendMapLock);
    pacing = m_pacing;
    entry = m_running.emplace(task.crc, &task);
  }
  const bool sent = task.Send(pacing);
  std::lock_guard lock(m_sendMapLock);
  m_running.erase(entry);
  return sent;
}

void CPhoneFileTransferManager::WorkerThread() {
  std::unique_lock lock(m_queueLock);
  while (!m_stop) {
    const auto sweep =
        std::clamp(std::chrono::milliseconds(m_idleTimeoutMs.load()), kShortestIdleSweep, kIdleSweepPeriod);
    m_wake.wait_for(lock, sweep, [this] { return m_stop || !m_queue.empty(); });
    std::deque<std::unique_ptr<CFileSendTask>> batch;
    batch.swap(m_queue);
    lock.unlock();
    for (auto& task : batch) {
      RunSend(*task);
    }
    CloseIdleReceives();
    lock.lock();
  }
}

bool CPhoneFileTransferManager::HasRoomFor(uint32_t uid) {
  const Key first{uid, 0};
  const Key last{uid, UINT32_MAX};
  size_t open = 0;
  {
    std::lock_guard lock(m_recvMapLock);
    open += size_t(std::distance(m_recvTasks.lower_bound(first), m_recvTasks.upper_bound(last)));
  }
  {
    std::lock_guard lock(m_continuingLock);
    open += size_t(std::distance(m_continuing.lower_bound(first), m_continuing.upper_bound(last)));
  }
  if (open < m_openPerPhone) {
    return true;
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"RecvFile refused, uid:%u holds %u open receives", uid,
           unsigned(open));
  return false;
}

void CPhoneFileTransferManager::CloseReceives(const EndsWhen& ends) {
  {
    std::lock_guard lock(m_recvMapLock);
    for (auto it = m_recvTasks.begin(); it != m_recvTasks.end();) {
      if (!ends(it->first, it->second.heard)) {
        ++it;
        continue;
      }
      it->second.task->Discard();
      it = m_recvTasks.erase(it);
    }
  }
  std::lock_guard lock(m_continuingLock);
  std::erase_if(m_continuing, [&](const auto& entry) { return ends(entry.first, entry.second.heard); });
}

void CPhoneFileTransferManager::CloseIdleReceives() {
  const Clock::time_point quietSince = Clock::now() - std::chrono::milliseconds(m_idleTimeoutMs.load());
  CloseReceives([&](const Key& key, Clock::time_point heard) {
    if (heard > quietSince) return false;
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"RecvFile idle, closed, uid:%u, crc=%u", key.first,
             key.second);
    return true;
  });
}

void CPhoneFileTransferManager::ReleasePhone(uint32_t uid) {
  CloseReceives([uid](const Key& key, Clock::time_point) { return key.first == uid; });
}

bool CPhoneFileTransferManager::SendFile(int connectionKind, const std::wstring& path, uint32_t uid, int fileType,
                                         int fileId, bool queued) {
  const auto user = CMobileUserRegistry::GetInstance()->Find(uid);
  if (!user || !PathFits(path)) {
    return false;
  }
  const int protocol = user->protocol == kProtocolBinary ? kProtocolBinary : kProtocolProto;
  if (connectionKind == kConnectionKindRelay && protocol == kProtocolProto) {
    if (path.empty() || m_cloud == nullptr) {
      return false;
    }
    return m_cloud->SendFileThroughCloud(path, uid, fileType, fileId, kCloudServerPath);
  }
  auto task = std::make_unique<CFileSendTask>();
  task->path = path;
  task->connection = user->socket;
  task->connectionKind = connectionKind;
  task->fileType = fileType;
  task->fileId = fileId;
  task->protocol = protocol;
  if (!queued) {
    return RunSend(*task);
  }
  {
    std::lock_guard lock(m_queueLock);
    if (m_stop) {
      return false;
    }
    m_queue.push_back(std::move(task));
  }
  m_wake.notify_one();
  return true;
}

bool CPhoneFileTransferManager::SendFileToAllUsers(const std::wstring& path) {
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  bool all = true;
  for (const auto& [uid, user] : registry->TakeSnapshot()) {
    if (registry->IsConnected(uid)) {
      all = SendFile(user.connectionKind, path, uid, kFileTypeClassroomPick, 0, false) && all;
    }
  }
  return all;
}

bool CPhoneFileTransferManager::RecvFile(uint32_t uid, const std::wstring& targetPath, uint32_t size, uint32_t crc,
                                         int step, const uint8_t* data, size_t length) {
  const Key key{uid, crc};
  if (step == kRecvStepStart && (targetPath.empty() || !PathFits(targetPath))) {
    return false;
  }
  const bool room = step != kRecvStepStart || HasRecvTask(uid, crc) || HasRoomFor(uid);
  std::lock_guard lock(m_recvMapLock);
  auto it = m_recvTasks.find(key);
  if (step == kRecvStepStart) {
    if (it != m_recvTasks.end()) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"RecvFile, task exists, crc=%d, size=%u, file=%s",
               int(crc), size, targetPath.c_str());
      it->second.task->Discard();
      m_recvTasks.erase(it);
    }
    auto task = std::make_unique<CFileRecvTask>(targetPath, size, crc);
    if (!room || !task->Start()) {
      return false;
    }
    m_recvTasks[key] = {std::move(task), Clock::now()};
    return true;
  }
  if (it == m_recvTasks.end()) {
    return false;
  }
  it->second.heard = Clock::now();
  if (step == kRecvStepData) {
    return it->second.task->WriteFileData(data, length);
  }
  if (step != kRecvStepFinish) {
    return false;
  }
  const bool complete = it->second.task->Finish();
  m_recvTasks.erase(it);
  return complete;
}

bool CPhoneFileTransferManager::RecvFileContinuingly(uint32_t uid, const std::wstring& targetPath,
                                                     std::wstring& finalPath, uint32_t size, uint32_t crc, int step,
                                                     uint32_t offset, const uint8_t* data, size_t length) {
  const Key key{uid, crc};
  const bool room = step != kRecvStepStart || HasContinuingTask(uid, crc) || HasRoomFor(uid);
  std::lock_guard lock(m_continuingLock);
  auto it = m_continuing.find(key);
  if (step == kRecvStepStart) {
    if (it != m_continuing.end()) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"RecvFileContinuingly start find task");
      return false;
    }
    if (targetPath.empty() || !PathFits(targetPath) || !room) {
      return false;
    }
    auto task = std::make_unique<CFileRecvContinuinglyTask>(targetPath, size, crc);
    if (!task->Start()) {
      return false;
    }
    m_continuing[key] = {std::move(task), Clock::now()};
    return true;
  }
  if (it == m_continuing.end()) {
    return false;
  }
  it->second.heard = Clock::now();
  if (step == kRecvStepData) {
    return it->second.task->WriteFileData(offset, data, length);
  }
  if (step != kRecvStepFinish) {
    return false;
  }
  const bool complete = it->second.task->Finish();
  finalPath = it->second.task->TargetPath();
  m_continuing.erase(it);
  return complete;
}

bool CPhoneFileTransferManager::CancelTransferOf(uint32_t uid, uint32_t crc) {
  {
    std::lock_guard lock(m_recvMapLock);
    auto it = m_recvTasks.find({uid, crc});
    if (it != m_recvTasks.end()) {
      it->second.task->Discard();
      m_recvTasks.erase(it);
      return true;
    }
  }
  std::lock_guard lock(m_sendMapLock);
  auto [first, last] = m_running.equal_range(crc);
  for (auto it = first; it != last; ++it) it->second->Cancel();
  return true;
}

bool CPhoneFileTransferManager::DiscardContinuingTask(uint32_t uid, uint32_t crc) {
  std::lock_guard lock(m_continuingLock);
  auto it = m_continuing.find({uid, crc});
  if (it == m_continuing.end()) {
    return false;
  }
  it->second.task->Discard();
  m_continuing.erase(it);
  return true;
}

bool CPhoneFileTransferManager::HasRecvTask(uint32_t uid, uint32_t crc) {
  std::lock_guard lock(m_recvMapLock);
  return m_recvTasks.count({uid, crc}) > 0;
}

bool CPhoneFileTransferManager::HasContinuingTask(uint32_t uid, uint32_t crc) {
  std::lock_guard lock(m_continuingLock);
  return m_continuing.count({uid, crc}) > 0;
}

void CPhoneFileTransferManager::RemoveContinuingTask(uint32_t uid, uint32_t crc) {
  std::lock_guard lock(m_continuingLock);
  m_continuing.erase({uid, crc});
}

CPhoneFileTransferManager* GetPhoneFileTransfer() { return orva::CSingleton<CPhoneFileTransferManager>::GetInstance(); }

bool CheckFileCrc(const std::wstring& path, uint32_t crc) {
  const auto actual = TryGetFileCrc32(path);
  return actual && *actual == crc;
}
