// Moves files between the program and logged-on phones. Sends go out as
// major type 6 either at once on the caller's thread or queued for the
// manager's one worker thread, which Init starts and Stop joins; a relay phone
// of the protobuf protocol gets its files through the cloud route instead.
// Receives come in two forms: a plain one straight into the target file, and
// a resumable one through a ".tmp" file (file_recv_continuingly_task.h).
// Receive tasks are keyed by the sending phone and the file's CRC, so two
// phones sending the same file never meet. Every map has its own lock, and no
// lock is held while a file is sent.
//
// Each open receive holds a file and its mapping, so a phone may hold only a
// few at a time (a start beyond them is refused), a receive that hears
// nothing for the idle time-out is closed by the worker, and a phone that
// goes takes all of its receives with it. A closed plain receive deletes its
// file; a closed resumable one keeps its ".tmp" for the phone's next run.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "remote/files/cloud_file_sender.h"
#include "remote/files/file_recv_continuingly_task.h"
#include "remote/files/file_recv_task.h"
#include "remote/files/file_send_task.h"
#include "remote/processor/phone_file_receiver.h"
#include "remote/processor/phone_file_sender.h"

inline constexpr int kRecvStepStart = 0;
inline constexpr int kRecvStepData = 1;
inline constexpr int kRecvStepFinish = 2;

struct SReceiveLimits {
  size_t openPerPhone = 8;
  std::chrono::milliseconds idleTimeout = std::chrono::seconds(60);
};

class CPhoneFileTransferManager : public IPhoneFileSender, public IPhoneFileReceiver {
 public:
  CPhoneFileTransferManager() = default;
  ~CPhoneFileTransferManager() override;
  CPhoneFileTransferManager(const CPhoneFileTransferManager&) = delete;
  CPhoneFileTransferManager& operator=(const CPhoneFileTransferManager&) = delete;

  // Starts the worker; a second call does nothing. True.
  bool Init();
  // Ends the worker after the task it is sending; queued tasks are dropped.
  void Stop();

  void SetCloudSender(ICloudFileSender* sender) { m_cloud = sender; }
  void SetPacing(const SSendPacing& pacing);
  void SetReceiveLimits(const SReceiveLimits& limits);

  // Queued: true once the task is queued. At once: whether the file went out.
  bool SendFile(int connectionKind, const std::wstring& path, uint32_t uid, int fileType, int fileId,
                bool queued) override;
  // At once to every connected phone; true when each of them got it.
  bool SendFileToAllUsers(const std::wstring& path);

  bool RecvFile(uint32_t uid, const std::wstring& targetPath, uint32_t size, uint32_t crc, int step,
                const uint8_t* data, size_t length);
  bool RecvFileContinuingly(uint32_t uid, const std::wstring& targetPath, std::wstring& finalPath, uint32_t size,
                            uint32_t crc, int step, uint32_t offset, const uint8_t* data, size_t length);
  // A plain receive of that phone and CRC is discarded; otherwise sends of
  // that CRC stop before their next chunk. True.
  bool CancelTransferOf(uint32_t uid, uint32_t crc);
  // A resumable receive of that phone and CRC, if any, closed and its ".tmp" deleted.
  bool DiscardContinuingTask(uint32_t uid, uint32_t crc);

  // The phone requests' side of plain receives (6/1 to 6/4).
  bool StartReceive(uint32_t uid, const std::wstring& path, uint32_t size, uint32_t crc) override {
    return RecvFile(uid, path, size, crc, kRecvStepStart, nullptr, 0);
  }
  bool WriteData(uint32_t uid, uint32_t crc, const uint8_t* data, size_t size) override {
    return RecvFile(uid, {}, 0, crc, kRecvStepData, data, size);
  }
  bool FinishReceive(uint32_t uid, uint32_t crc) override { return RecvFile(uid, {}, 0, crc, kRecvStepFinish, nullptr, 0); }
  void CancelTransfer(uint32_t uid, uint32_t crc) override { CancelTransferOf(uid, crc); }
  void ReleasePhone(uint32_t uid) override;

  bool HasRecvTask(uint32_t uid, uint32_t crc);
  bool HasContinuingTask(uint32_t uid, uint32_t crc);
  void RemoveContinuingTask(uint32_t uid, uint32_t crc);
  size_t QueuedSends();

 private:
  using Key = std::pair<uint32_t, uint32_t>;  // uid, CRC
  using Clock = std::chrono::steady_clock;
  template <class Task>
  struct SOpenReceive {
    std::unique_ptr<Task> task;
    Clock::time_point heard;
  };
  using EndsWhen = std::function<bool(const Key& key, Clock::time_point heard)>;

  bool RunSend(CFileSendTask& task);
  void WorkerThread();
  // Whether the phone may open one more receive.
  bool HasRoomFor(uint32_t uid);
  void CloseReceives(const EndsWhen& ends);
  void CloseIdleReceives();

  std::mutex m_queueLock;
  std::condition_variable m_wake;
  std::deque<std::unique_ptr<CFileSendTask>> m_queue;
  bool m_stop = false;
  std::thread m_worker;

  std::mutex m_sendMapLock;
  std::multimap<uint32_t, CFileSendTask*> m_running;  // by CRC, while they send
  SSendPacing m_pacing;

  std::mutex m_recvMapLock;
  std::map<Key, SOpenReceive<CFileRecvTask>> m_recvTasks;
  std::mutex m_continuingLock;
  std::map<Key, SOpenReceive<CFileRecvContinuinglyTask>> m_continuing;
  std::atomic<size_t> m_openPerPhone{SReceiveLimits{}.openPerPhone};
  std::atomic<int64_t> m_idleTimeoutMs{SReceiveLimits{}.idleTimeout.count()};

  ICloudFileSender* m_cloud = nullptr;
};

// The program's manager, made on first use.
CPhoneFileTransferManager* GetPhoneFileTransfer();

// The file exists and its CRC-32 is `crc`.
bool CheckFileCrc(const std::wstring& path, uint32_t crc);
