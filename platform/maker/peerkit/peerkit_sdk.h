// The peer-connection SDK: links classroom tablets to this computer and carries command
// texts and files to and from them. Every callback is delivered on the SDK's own
// delivery thread, in order, never inside the call that caused it and with no SDK lock
// held, so a callback may call any SDK operation. The SDK object is process-wide and
// never destroyed; Stop closes every link and ends the SDK's threads.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#define PEERKIT_EXPORT __attribute__((visibility("default")))

namespace peerkitsdk {

// Codes the SDK reports; 1000 means no error.
enum Code : int32_t {
  kOk = 1000,
  kNotRunning = 1001,
  kRefused = 1002,
  kNoSuchTarget = 1003,
  kLinkLost = 1004,
  kCancelled = 1005,
  kFileUnreadable = 1006,
};

class PEERKIT_EXPORT CmdArriveCallbackInterface {
 public:
  virtual ~CmdArriveCallbackInterface() = default;
  // text is NUL-terminated; length excludes the NUL and may hold embedded NULs.
  virtual void OnCmdArrive(uint64_t sessionId, const std::string& uid, const char* text, int length) = 0;
};

class PEERKIT_EXPORT StatusChangeCallbackInterface {
 public:
  virtual ~StatusChangeCallbackInterface() = default;
  virtual void OnStatusChange(const std::map<std::string, int32_t>& status) = 0;
  virtual void OnClientConnected(const std::string& uid) = 0;
  virtual void OnClientDisconnected(const std::string& uid, int32_t reason) = 0;
};

class PEERKIT_EXPORT SendCallbackInterface {
 public:
  virtual ~SendCallbackInterface() = default;
  virtual void OnSendProgress(uint64_t sessionId, const std::map<std::string, uint32_t>& bytes) = 0;
  virtual void OnSendFailed(uint64_t sessionId, const std::string& uid, int32_t code, int32_t value) = 0;
  virtual void OnSendDone(uint64_t sessionId, int32_t value) = 0;
  virtual void OnSendCompleteAll(uint64_t sessionId, const std::set<std::string>& all,
                                 const std::set<std::string>& failed, int32_t errcode) = 0;
};

class PEERKIT_EXPORT ClientBindCallbackInterface {
 public:
  virtual ~ClientBindCallbackInterface() = default;
  virtual void OnBindSucceeded(const std::string& uid) = 0;
  virtual void OnBindFailed(const std::string& uid) = 0;
};

class PEERKIT_EXPORT ConnectionStatusCallbackInterface {
 public:
  virtual ~ConnectionStatusCallbackInterface() = default;
  virtual void OnServerStarted() = 0;
  virtual void OnServerStopped() = 0;
  virtual void OnLinkUp(const std::string& uid) = 0;
  virtual void OnLinkDown(const std::string& uid) = 0;
  virtual void OnLinkError(const std::string& uid) = 0;
};

class PEERKIT_EXPORT CmdExArriveCallbackInterface {
 public:
  virtual ~CmdExArriveCallbackInterface() = default;
  virtual void OnCmdExArrive(uint64_t sessionId, const std::string& uid, const char* data, int length) = 0;
};

class PEERKIT_EXPORT BroadcastArriveCallbackInterface {
 public:
  virtual ~BroadcastArriveCallbackInterface() = default;
  virtual void OnBroadcastArrive(const std::string& from, const char* data, int length) = 0;
};

class PEERKIT_EXPORT DataArriveCallbackInterface {
 public:
  virtual ~DataArriveCallbackInterface() = default;
  virtual bool OnDataBegin(uint64_t sessionId, const std::string& uid, uint64_t size) = 0;
  virtual void OnDataArrive(uint64_t sessionId, const char* data, int length) = 0;
  virtual void OnDataEnd(uint64_t sessionId) = 0;
  virtual void OnDataFailed(uint64_t sessionId, int32_t code) = 0;
};

class PEERKIT_EXPORT FileArriveCallbackInterface {
 public:
  virtual ~FileArriveCallbackInterface() = default;
  virtual bool OnFileBegin(uint64_t sessionId, const std::string& uid, const std::string& name) = 0;
  virtual void OnFileProgress(uint64_t sessionId, uint64_t bytes) = 0;
  virtual void OnFileEnd(uint64_t sessionId, const std::string& path) = 0;
  virtual void OnFileFailed(uint64_t sessionId, int32_t code) = 0;
};

class PEERKIT_EXPORT SdkExceptionCallbackInterface {
 public:
  virtual ~SdkExceptionCallbackInterface() = default;
  virtual void OnSdkException(int32_t code, const std::string& text) = 0;
};

class PEERKIT_EXPORT SdkInterface {
 public:
  virtual ~SdkInterface() = default;
  virtual bool Start(const std::string& name, const std::string& ip, uint16_t port) = 0;
  virtual int Stop() = 0;
  virtual bool BindClient(const std::string& peerUid, const std::string& deviceUid,
                          ClientBindCallbackInterface* callback) = 0;
  virtual uint64_t CreateSessionId() = 0;
  // Returns sessionId when accepted, else a code; the outcome always follows through
  // OnSendCompleteAll.
  virtual uint64_t SendCmd(uint64_t sessionId, const std::set<std::string>& uids, const char* text, int length,
                           int priority, SendCallbackInterface* callback) = 0;
  virtual uint64_t SendData(uint64_t sessionId, const std::set<std::string>& uids, const char* data, int length) = 0;
  virtual uint64_t SendCmdEx(uint64_t sessionId, const std::set<std::string>& uids, const char* data, int length) = 0;
  virtual uint64_t Broadcast(const char* data, int length) = 0;
  virtual uint64_t SendFile(uint64_t sessionId, const std::set<std::string>& uids, const char* utf8Path,
                            const char* text, int length, int chunkKiB, SendCallbackInterface* callback) = 0;
  virtual int AddReceiver(uint64_t sessionId, const std::string& uid) = 0;
  virtual void CancelSend(uint64_t sessionId) = 0;
  virtual void SetStatusChangeCallback(StatusChangeCallbackInterface* callback) = 0;
  virtual void SetConnectionStatusCallback(ConnectionStatusCallbackInterface* callback) = 0;
  virtual void SetBroadcastArriveCallback(BroadcastArriveCallbackInterface* callback) = 0;
  virtual void SetCmdArriveCallback(CmdArriveCallbackInterface* callback) = 0;
  virtual void SetCmdExArriveCallback(CmdExArriveCallbackInterface* callback) = 0;
  virtual void SetDataArriveCallback(DataArriveCallbackInterface* callback) = 0;
  virtual void SetFileArriveCallback(FileArriveCallbackInterface* callback) = 0;
  virtual void SetSdkExceptionCallback(SdkExceptionCallbackInterface* callback) = 0;
  virtual void SetLogPath(const std::string& logFolder, const std::string& sdkLogPath) = 0;
  virtual std::string GetClientAddress(const std::string& uid) = 0;
  virtual void SetBroadcastPort(uint16_t port) = 0;
  virtual void PrepareStart() = 0;
};

class PEERKIT_EXPORT SdkInternalInterface {
 public:
  virtual ~SdkInternalInterface() = default;
  virtual void PrepareStartInternal() = 0;
};

// What tests may ask of and inject into the loopback SDK.
class PEERKIT_EXPORT LoopbackControl {
 public:
  virtual ~LoopbackControl() = default;
  virtual uint16_t BoundPort() = 0;        // the port Start listens on (port 0 picks one)
  virtual void WaitIdle() = 0;             // until every queued callback has been delivered
  virtual std::vector<std::string> Calls() = 0;  // names of the SDK operations called, in order
  virtual void SetStartResult(bool ok) = 0;
  virtual void SetStopResult(int code) = 0;
  virtual void SetBindResult(bool ok) = 0;
  virtual void SetRefuseSends(bool refuse) = 0;
  virtual void SetDropCompleteAll(bool drop) = 0;  // sends never report their end
  virtual void SeedSessionIds(uint64_t next) = 0;
};

class PEERKIT_EXPORT SdkFactory {
 public:
  static SdkInterface* GetInstance();
  static SdkInternalInterface* GetSdkInternalInterface();
  static LoopbackControl* GetLoopbackControl();
};

}  // namespace peerkitsdk
