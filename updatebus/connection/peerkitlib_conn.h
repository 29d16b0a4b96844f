// The one way the library reaches the peer SDK: start and stop, the forwarded send and
// transfer operations, the device lists, handler registration, and the answer to the
// tablets' password check. Holds no lock; called from the host's thread, the engine's
// threads and the SDK's threads. Process-wide, never destroyed; creating it hands the
// SDK the dispatcher's callbacks.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/maker/peerkit/peerkit_sdk.h"
#include "updatebus/connection/user_manager.h"

namespace assistantOrvane {

class _CPeerkitlibConnImpl : public peerkitsdk::CmdArriveCallbackInterface,
                             public peerkitsdk::SdkExceptionCallbackInterface {
 public:
  static _CPeerkitlibConnImpl* GetInstance();
  ~_CPeerkitlibConnImpl() override;

  void OnCmdArrive(uint64_t sessionId, const std::string& fromUid, const char* text, int length) override;
  virtual bool Start(const char* name, const char* ip, uint16_t port, uint16_t broadcastPort);
  virtual int Stop();
  virtual void RegisterConnStCallback(ConnStCallback callback, void* userData);
  virtual void UnregisterConnStCallback(ConnStCallback callback);
  virtual uint64_t SendCmd(uint64_t sessionId, const std::set<std::string>& uids, const char* text, int length,
                           int priority, peerkitsdk::SendCallbackInterface* callback);
  virtual uint64_t SendFile(uint64_t sessionId, const std::set<std::string>& uids, const char* path, const char* text,
                            int length, int chunk, peerkitsdk::SendCallbackInterface* callback);
  virtual uint64_t CreateSessionId();
  virtual int AddReceiver(uint64_t sessionId, const std::string& uid);
  virtual void CancelSend(uint64_t sessionId);
  virtual bool GetUser(const char* uid, UserInfo* out);
  virtual void AddCmdArriveHandler(peerkitsdk::CmdArriveCallbackInterface* handler);
  virtual void RemoveCmdArriveHandler(peerkitsdk::CmdArriveCallbackInterface* handler);
  virtual void GetOnlineUids(std::set<std::string>& out);
  virtual void GetAllUsers(std::vector<UserInfo>& out);
  void OnSdkException(int32_t, const std::string&) override {}

 private:
  _CPeerkitlibConnImpl();

  bool m_checkPassword = false;
  std::string m_expectedPassword;
};

}  // namespace assistantOrvane
