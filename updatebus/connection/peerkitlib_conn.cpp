#include "updatebus/connection/peerkitlib_conn.h"

#include <openssl/crypto.h>

#include "updatebus/command/device_messages.h"
#include "updatebus/command/weak_send_callback.h"
#include "updatebus/connection/sdk_callback_dispatch.h"
#include "updatebus/log/log_site.h"
#include "updatebus/util/base64.h"

namespace assistantOrvane {

using tandrel::log::kInfo;

namespace {

class SendCallbackImpl : public peerkitsdk::SendCallbackInterface {
 public:
  void OnSendProgress(uint64_t, const std::map<std::string, uint32_t>&) override {}
  void OnSendFailed(uint64_t, const std::string&, int32_t, int32_t) override {}
  void OnSendDone(uint64_t, int32_t) override {}
  void OnSendCompleteAll(uint64_t, const std::set<std::string>&, const std::set<std::string>&, int32_t) override {}
};

SendCallbackImpl* IgnoringSendCallback() {
  static auto* instance = new SendCallbackImpl;
  return instance;
}

peerkitsdk::SdkInterface* Sdk() { return peerkitsdk::SdkFactory::GetInstance(); }

}  // namespace

_CPeerkitlibConnImpl::_CPeerkitlibConnImpl() {
  _SdkCallbackDispatch::GetInstance()->RegisterWithSdk(Sdk());
  _SdkCallbackDispatch::GetInstance()->AddCmdArriveHandler(this);
  // The device manager must hear logins from the first link on.
  _UserManager::GetInstance();
}

_CPeerkitlibConnImpl::~_CPeerkitlibConnImpl() { _SdkCallbackDispatch::GetInstance()->RemoveCmdArriveHandler(this); }

_CPeerkitlibConnImpl* _CPeerkitlibConnImpl::GetInstance() {
  static auto* instance = new _CPeerkitlibConnImpl;
  return instance;
}

bool _CPeerkitlibConnImpl::Start(const char* name, const char* ip, uint16_t port, uint16_t broadcastPort) {
  TANDREL_LOG(kInfo, "===============start peerkitlib=================");
  Sdk()->PrepareStart();
  if (auto* internal = peerkitsdk::SdkFactory::GetSdkInternalInterface()) internal->PrepareStartInternal();
  Sdk()->SetBroadcastPort(broadcastPort);
  const bool started = Sdk()->Start(name ? name : "", ip ? ip : "", port);
  TANDREL_LOG(kInfo, "start peerkitlib: name=%s, ip=%s, port=%d, broadcast_port=%d, ret=%s", name ? name : "",
              ip ? ip : "", port, broadcastPort, started ? "true" : "false");
  return started;
}

int _CPeerkitlibConnImpl::Stop() {
  TANDREL_LOG(kInfo, "===============stop peerkitlib=================");
  const int result = Sdk()->Stop();
  if (result != 0) return result;
  WeakSendCallback::ReleaseWaiting();
  _UserManager::GetInstance()->Clear();
  return 0;
}

void _CPeerkitlibConnImpl::RegisterConnStCallback(ConnStCallback callback, void* userData) {
  _UserManager::GetInstance()->RegisterConnStCallback(callback, userData);
}

void _CPeerkitlibConnImpl::UnregisterConnStCallback(ConnStCallback callback) {
  _UserManager::GetInstance()->UnregisterConnStCallback(callback);
}

uint64_t _CPeerkitlibConnImpl::SendCmd(uint64_t sessionId, const std::set<std::string>& uids, const char* text,
                                       int length, int priority, peerkitsdk::SendCallbackInterface* callback) {
  return Sdk()->SendCmd(sessionId, uids, text, length, priority, callback);
}

uint64_t _CPeerkitlibConnImpl::SendFile(uint64_t sessionId, const std::set<std::string>& uids, const char* path,
                                        const char* text, int length, int chunk,
                                        peerkitsdk::SendCallbackInterface* callback) {
  return Sdk()->SendFile(sessionId, uids, path, length == 0 ? nullptr : text, length, chunk, callback);
}

uint64_t _CPeerkitlibConnImpl::CreateSessionId() { return Sdk()->CreateSessionId(); }
int _CPeerkitlibConnImpl::AddReceiver(uint64_t sessionId, const std::string& uid) {
  return Sdk()->AddReceiver(sessionId, uid);
}
void _CPeerkitlibConnImpl::CancelSend(uint64_t sessionId) { Sdk()->CancelSend(sessionId); }

bool _CPeerkitlibConnImpl::GetUser(const char* uid, UserInfo* out) {
  return out && uid && _UserManager::GetInstance()->GetUser(uid, out);
}

void _CPeerkitlibConnImpl::AddCmdArriveHandler(peerkitsdk::CmdArriveCallbackInterface* handler) {
  _SdkCallbackDispatch::GetInstance()->AddCmdArriveHandler(handler);
}
void _CPeerkitlibConnImpl::RemoveCmdArriveHandler(peerkitsdk::CmdArriveCallbackInterface* handler) {
  _SdkCallbackDispatch::GetInstance()->RemoveCmdArriveHandler(handler);
}
void _CPeerkitlibConnImpl::GetOnlineUids(std::set<std::string>& out) { _UserManager::GetInstance()->GetOnlineUids(out); }
void _CPeerkitlibConnImpl::GetAllUsers(std::vector<UserInfo>& out) { _UserManager::GetInstance()->GetAllUsers(out); }

// The answer goes only to the link that asked, and only once that link has logged in:
// a password check is no reason to message every tablet of the room.
void _CPeerkitlibConnImpl::OnCmdArrive(uint64_t, const std::string& fromUid, const char* text, int length) {
  DeviceMessage message;
  if (!text || length < 0 || !ReadDeviceMessage(std::string(text, static_cast<size_t>(length)), message) ||
      message.cmd != "checkpassword") {
    return;
  }
  const std::string uid = _UserManager::GetInstance()->GetUid(fromUid);
  if (uid.empty()) return;
  bool pass = true;
  if (m_checkPassword) {
    std::string encoded;
    if (!ReadString(message.data, "password", encoded)) return;
    const std::string given = utils::Base64Decode(encoded.c_str());
    pass = given.size() == m_expectedPassword.size() &&
           CRYPTO_memcmp(given.data(), m_expectedPassword.data(), given.size()) == 0;
  }
  const uint64_t sessionId = Sdk()->CreateSessionId();
  const std::string reply = BuildCheckPasswordReply(pass, static_cast<int64_t>(sessionId));
  Sdk()->SendCmd(sessionId, {uid}, reply.data(), static_cast<int>(reply.size()), 10, IgnoringSendCallback());
}

}  // namespace assistantOrvane
