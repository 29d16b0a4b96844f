// The one receiver the peer SDK gets for each callback kind; fans every event out to the
// handlers the library registered. Deliveries hold the kind's lock, which is recursive,
// so a handler may remove handlers (itself included) while being called; a handler
// removed during a delivery is not called afterwards, and a removal from another thread
// waits until the running delivery is over, so a removed handler may be destroyed at
// once. Process-wide, never destroyed; it does not own the handlers.
#pragma once

#include <mutex>
#include <vector>

#include "platform/maker/peerkit/peerkit_sdk.h"

namespace assistantOrvane {

class _SdkCallbackDispatch : public peerkitsdk::ConnectionStatusCallbackInterface,
                             public peerkitsdk::CmdArriveCallbackInterface,
                             public peerkitsdk::CmdExArriveCallbackInterface,
                             public peerkitsdk::BroadcastArriveCallbackInterface,
                             public peerkitsdk::DataArriveCallbackInterface,
                             public peerkitsdk::FileArriveCallbackInterface,
                             public peerkitsdk::StatusChangeCallbackInterface,
                             public peerkitsdk::SdkExceptionCallbackInterface {
 public:
  static _SdkCallbackDispatch* GetInstance();
  void RegisterWithSdk(peerkitsdk::SdkInterface* sdk);

  void AddCmdArriveHandler(peerkitsdk::CmdArriveCallbackInterface* handler);
  void RemoveCmdArriveHandler(peerkitsdk::CmdArriveCallbackInterface* handler);
  void AddCmdExArriveHandler(peerkitsdk::CmdExArriveCallbackInterface* handler);
  void RemoveCmdExArriveHandler(peerkitsdk::CmdExArriveCallbackInterface* handler);
  void AddDataArriveHandler(peerkitsdk::DataArriveCallbackInterface* handler);
  void RemoveDataArriveHandler(peerkitsdk::DataArriveCallbackInterface* handler);
  void AddFileArriveHandler(peerkitsdk::FileArriveCallbackInterface* handler);
  void RemoveFileArriveHandler(peerkitsdk::FileArriveCallbackInterface* handler);
  void AddStatusChangeHandler(peerkitsdk::StatusChangeCallbackInterface* handler);
  void RemoveStatusChangeHandler(peerkitsdk::StatusChangeCallbackInterface* handler);

  void OnServerStarted() override {}
  void OnServerStopped() override {}
  void OnLinkUp(const std::string&) override {}
  void OnLinkDown(const std::string&) override {}
  void OnLinkError(const std::string&) override {}
  void OnCmdArrive(uint64_t sessionId, const std::string& uid, const char* text, int length) override;
  void OnCmdExArrive(uint64_t sessionId, const std::string& uid, const char* data, int length) override;
  void OnBroadcastArrive(const std::string&, const char*, int) override {}
  bool OnDataBegin(uint64_t sessionId, const std::string& uid, uint64_t size) override;
  void OnDataArrive(uint64_t sessionId, const char* data, int length) override;
  void OnDataEnd(uint64_t sessionId) override;
  void OnDataFailed(uint64_t sessionId, int32_t code) override;
  bool OnFileBegin(uint64_t sessionId, const std::string& uid, const std::string& name) override;
  void OnFileProgress(uint64_t sessionId, uint64_t bytes) override;
  void OnFileEnd(uint64_t sessionId, const std::string& path) override;
  void OnFileFailed(uint64_t sessionId, int32_t code) override;
  void OnStatusChange(const std::map<std::string, int32_t>& status) override;
  void OnClientConnected(const std::string& uid) override;
  void OnClientDisconnected(const std::string& uid, int32_t reason) override;
  void OnSdkException(int32_t, const std::string&) override {}

 private:
  template <typename Handler>
  struct HandlerList {
    std::recursive_mutex* lock;
    std::vector<Handler*> handlers;
    void Add(Handler* handler);
    void Remove(Handler* handler);
    template <typename Call>
    void Deliver(Call&& call);
  };

  _SdkCallbackDispatch() = default;

  std::recursive_mutex m_handlerLock;
  std::recursive_mutex m_statusLock;
  HandlerList<peerkitsdk::CmdArriveCallbackInterface> m_cmd{&m_handlerLock, {}};
  HandlerList<peerkitsdk::CmdExArriveCallbackInterface> m_cmdEx{&m_handlerLock, {}};
  HandlerList<peerkitsdk::DataArriveCallbackInterface> m_data{&m_handlerLock, {}};
  HandlerList<peerkitsdk::FileArriveCallbackInterface> m_file{&m_handlerLock, {}};
  HandlerList<peerkitsdk::StatusChangeCallbackInterface> m_status{&m_statusLock, {}};
};

}  // namespace assistantOrvane
