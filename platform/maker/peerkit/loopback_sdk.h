// The loopback SDK: listens on the address Start names, takes one TCP link per tablet,
// and carries command texts and files in the frames of peerkit_wire.h. Threads: one
// accept thread, one reader per link, one sender per file session, and the delivery
// thread on which every callback runs. Stop closes every link, cancels every file
// session and joins all of them, so no sender is left running once it returns; no
// disconnect callbacks are made for links it closes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/maker/peerkit/delivery_queue.h"
#include "platform/maker/peerkit/peerkit_sdk.h"

namespace peerkitsdk {

class LoopbackSdk : public SdkInterface, public SdkInternalInterface, public LoopbackControl {
 public:
  static LoopbackSdk& Instance();

  bool Start(const std::string& name, const std::string& ip, uint16_t port) override;
  int Stop() override;
  bool BindClient(const std::string& peerUid, const std::string& deviceUid,
                  ClientBindCallbackInterface* callback) override;
  uint64_t CreateSessionId() override;
  uint64_t SendCmd(uint64_t sessionId, const std::set<std::string>& uids, const char* text, int length, int priority,
                   SendCallbackInterface* callback) override;
  uint64_t SendData(uint64_t, const std::set<std::string>&, const char*, int) override { return kRefused; }
  uint64_t SendCmdEx(uint64_t, const std::set<std::string>&, const char*, int) override { return kRefused; }
  uint64_t Broadcast(const char*, int) override { return kRefused; }
  uint64_t SendFile(uint64_t sessionId, const std::set<std::string>& uids, const char* utf8Path, const char* text,
                    int length, int chunkKiB, SendCallbackInterface* callback) override;
  int AddReceiver(uint64_t sessionId, const std::string& uid) override;
  void CancelSend(uint64_t sessionId) override;
  void SetStatusChangeCallback(StatusChangeCallbackInterface* callback) override;
  void SetConnectionStatusCallback(ConnectionStatusCallbackInterface* callback) override;
  void SetBroadcastArriveCallback(BroadcastArriveCallbackInterface* callback) override;
  void SetCmdArriveCallback(CmdArriveCallbackInterface* callback) override;
  void SetCmdExArriveCallback(CmdExArriveCallbackInterface* callback) override;
  void SetDataArriveCallback(DataArriveCallbackInterface* callback) override;
  void SetFileArriveCallback(FileArriveCallbackInterface* callback) override;
  void SetSdkExceptionCallback(SdkExceptionCallbackInterface* callback) override;
  void SetLogPath(const std::string& logFolder, const std::string& sdkLogPath) override;
  std::string GetClientAddress(const std::string& uid) override;
  void SetBroadcastPort(uint16_t port) override;
  void PrepareStart() override;
  void PrepareStartInternal() override;

  uint16_t BoundPort() override;
  void WaitIdle() override;
  std::vector<std::string> Calls() override;
  void SetStartResult(bool ok) override;
  void SetStopResult(int code) override;
  void SetBindResult(bool ok) override;
  void SetRefuseSends(bool refuse) override;
  void SetDropCompleteAll(bool drop) override;
  void SeedSessionIds(uint64_t next) override;

 private:
  struct Link;
  struct FileSession;

  LoopbackSdk() = default;
  void Record(const std::string& call);
  void AcceptLoop(int listener);
  void ReadLoop(std::shared_ptr<Link> link);
  std::shared_ptr<Link> FindLink(const std::string& uid);
  void RunSession(std::shared_ptr<FileSession> session);
  std::vector<std::thread> TakeEndedSenders();  // under m_mutex
  void DeliverCompleteAll(SendCallbackInterface* callback, uint64_t sessionId, std::set<std::string> all,
                          std::set<std::string> failed);

  DeliveryQueue m_delivery;
  std::mutex m_mutex;  // everything below
  std::condition_variable m_sessionsChanged;
  bool m_running = false;
  int m_listener = -1;
  uint16_t m_port = 0;
  std::thread m_acceptThread;
  std::map<int, std::shared_ptr<Link>> m_links;
  std::map<uint64_t, std::shared_ptr<FileSession>> m_sessions;
  std::map<uint64_t, std::thread> m_senders;  // by session, while it sends
  std::vector<std::thread> m_endedSenders;    // past their last use of this object
  std::vector<std::string> m_calls;
  bool m_startResult = true;
  int m_stopResult = 0;
  bool m_bindResult = true;
  bool m_refuseSends = false;
  bool m_dropCompleteAll = false;
  std::atomic<uint64_t> m_nextSession{1};
  int m_nextLinkId = 1;

  StatusChangeCallbackInterface* m_statusCallback = nullptr;
  CmdArriveCallbackInterface* m_cmdCallback = nullptr;
};

}  // namespace peerkitsdk
