#include "updatebus/connection/user_manager.h"

#include <unistd.h>

#include "updatebus/command/device_messages.h"
#include "updatebus/connection/sdk_callback_dispatch.h"
#include "updatebus/log/log_site.h"
#include "updatebus/record/server_database.h"
#include "updatebus/util/base64.h"

namespace assistantOrvane {

using tandrel::log::kError;
using tandrel::log::kInfo;
using tandrel::log::kWarning;
using tandrel::log::LogSafe;

namespace {

class ClientBindCallbackImpl : public peerkitsdk::ClientBindCallbackInterface {
 public:
  void OnBindSucceeded(const std::string&) override {}
  void OnBindFailed(const std::string&) override {}
};

ClientBindCallbackImpl* BindCallback() {
  static auto* instance = new ClientBindCallbackImpl;
  return instance;
}

std::string SafePathPiece(const std::string& uid) {
  std::string out;
  for (char ch : uid) {
    const bool keep = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                      ch == '_' || ch == '.' || ch == ':';
    out += keep ? ch : '_';
  }
  if (out.empty() || out.find_first_not_of('.') == std::string::npos) out = std::string(out.size() + 1, '_');
  return out;
}

std::string TrimTrailingBlanks(const std::string& text) {
  const size_t last = text.find_last_not_of(" \r\n\t");
  return last == std::string::npos ? text : text.substr(0, last + 1);
}

}  // namespace

std::string GetClientIp(const std::string& uid) {
  const std::string address = peerkitsdk::SdkFactory::GetInstance()->GetClientAddress(uid);
  return address.substr(0, address.find(':'));
}

std::string MakeScreenshotPath(const std::string& uid) {
  char folder[1024];
  const std::string current = ::getcwd(folder, sizeof folder) ? folder : "";
  return current + "/recvcache/" + SafePathPiece(uid) + "/screenshot_show.png";
}

_UserManager::_UserManager() {
  _SdkCallbackDispatch::GetInstance()->AddStatusChangeHandler(this);
  _SdkCallbackDispatch::GetInstance()->AddCmdArriveHandler(this);
}

_UserManager* _UserManager::GetInstance() {
  static auto* instance = new _UserManager;
  return instance;
}

void _UserManager::OnCmdArrive(uint64_t sessionId, const std::string& peerUid, const char* text, int length) {
  DeviceMessage message;
  if (!text || length < 0 || !ReadDeviceMessage(std::string(text, static_cast<size_t>(length)), message)) return;
  if (message.cmd == "login") {
    HandleLogin(sessionId, peerUid, message);
  } else if (message.cmd == "batterychange" || message.cmd == "model") {
    HandleDetails(peerUid, message);
  }
}

void _UserManager::HandleLogin(uint64_t sessionId, const std::string& peerUid, const DeviceMessage& message) {
  std::string mac, versionName;
  int32_t level = 0;
  bool status = false;
  if (!ReadString(message.data, "mac", mac) || !ReadInt32(message.data, "level", level) ||
      !ReadBool(message.data, "status", status) || !ReadString(message.data, "versionname", versionName)) {
    return;
  }
  if (mac.empty() || !BindClient(mac, peerUid)) return;
  const std::string ip = GetClientIp(mac);
  {
    std::lock_guard lock(m_tableMutex);
    const bool found = m_users.count(mac) > 0;
    UserInfo record = found ? m_users[mac] : UserInfo{};
    record.uid = mac;
    record.peer_uid = peerUid;
    record.ip = ip;
    record.battery_status = status;
    record.battery_level = level;
    record.connected = true;
    record.version_name = versionName;
    record.screenshot_path = MakeScreenshotPath(mac);
    m_users[mac] = record;
    TANDREL_LOG(kInfo, found ? "[_UserManager::ModifyUser]:mac:%s " : "[_UserManager::AddUser]:mac:%s ",
                LogSafe(mac).c_str());
  }
  TANDREL_LOG(kInfo, "[_UserManager::Notify]:session_id:%llu, new uid:%s conn ",
              static_cast<unsigned long long>(sessionId), LogSafe(mac).c_str());
  Put(kConnected, mac);
}

void _UserManager::HandleDetails(const std::string& peerUid, const DeviceMessage& message) {
  int32_t level = 0;
  bool status = false;
  std::string model;
  const bool battery = message.cmd == "batterychange";
  if (battery ? !(ReadInt32(message.data, "level", level) && ReadBool(message.data, "status", status))
              : !ReadString(message.data, "model", model)) {
    return;
  }
  std::string uid;
  {
    std::lock_guard lock(m_tableMutex);
    uid = GetUidLocked(peerUid);
    const auto found = m_users.find(uid);
    if (found == m_users.end()) return;
    if (battery) {
      found->second.battery_level = level;
      found->second.battery_status = status;
    } else {
      const std::string trimmed = TrimTrailingBlanks(model);
      found->second.model = utils::Base64Encode(trimmed.data(), static_cast<uint32_t>(trimmed.size()));
      found->second.model_received = 1;
    }
  }
  Put(kDetailsChanged, uid);
}

void _UserManager::OnStatusChange(const std::map<std::string, int32_t>& status) {
  std::lock_guard lock(m_tableMutex);
  for (const auto& [key, value] : status) {
    const auto found = m_users.find(key);
    if (found != m_users.end()) found->second.status = value;
  }
}

void _UserManager::OnClientConnected(const std::string& uid) {
  std::string key;
  {
    std::lock_guard lock(m_tableMutex);
    key = GetUidLocked(uid);
    const auto found = m_users.find(key);
    if (found == m_users.end()) return;
    found->second.connected = true;
  }
  TANDREL_LOG(kInfo, "[_UserManager::Notify]: uid:%s conn ", LogSafe(key).c_str());
  Put(kConnected, key);
}

void _UserManager::OnClientDisconnected(const std::string& uid, int32_t) {
  std::string key;
  {
    std::lock_guard lock(m_tableMutex);
    key = GetUidLocked(uid);
    const auto found = m_users.find(key);
    if (found == m_users.end()) return;
    found->second.connected = false;
  }
  Put(kLinkDown, key);
}

void _UserManager::Put(int32_t cbType, const std::string& uid) {
  UserInfo record;
  if (!GetUser(GetUid(uid), &record)) {
    TANDREL_LOG(kWarning, "[_UserManager]: uid:%s, cbtype:%d , uid not found", LogSafe(uid).c_str(), cbType);
    return;
  }
  TANDREL_LOG(kInfo, "[_UserManager::Put]: uid:%s, cb_type:%d", LogSafe(record.uid).c_str(), cbType);
  GetAssistantExecutor()->PostTask([this, cbType, record] { SendConnStCallbackMsg(cbType, record); });
}

void _UserManager::SendConnStCallbackMsg(int32_t cbType, const UserInfo& record) {
  TANDREL_LOG(kInfo, "[_UserManager::SendConnStCallbackMsg] begin: uid:%s, cb_type:%d", LogSafe(record.uid).c_str(),
              cbType);
  std::map<ConnStCallback, void*> callbacks;
  {
    std::lock_guard lock(m_callbackMutex);
    callbacks = m_callbacks;
  }
  for (const auto& [callback, userData] : callbacks) callback(cbType, &record, userData);
  TANDREL_LOG(kInfo, "[_UserManager::SendConnStCallbackMsg] end: uid:%s, cb_type:%d", LogSafe(record.uid).c_str(),
              cbType);
}

void _UserManager::RegisterConnStCallback(ConnStCallback callback, void* userData) {
  std::lock_guard lock(m_callbackMutex);
  m_callbacks[callback] = userData;
}

void _UserManager::UnregisterConnStCallback(ConnStCallback callback) {
  std::lock_guard lock(m_callbackMutex);
  m_callbacks.erase(callback);
}

std::string _UserManager::GetUidLocked(const std::string& deviceOrPeerUid) {
  if (m_users.count(deviceOrPeerUid)) return deviceOrPeerUid;
  for (const auto& [key, record] : m_users) {
    if (record.peer_uid == deviceOrPeerUid) return key;
  }
  TANDREL_LOG(kError, "[_UserManager::GetUid]fail :uuid:%s", LogSafe(deviceOrPeerUid).c_str());
  return {};
}

std::string _UserManager::GetUid(const std::string& deviceOrPeerUid) {
  std::lock_guard lock(m_tableMutex);
  return GetUidLocked(deviceOrPeerUid);
}

bool _UserManager::GetUser(const std::string& uid, UserInfo* out) {
  std::lock_guard lock(m_tableMutex);
  const auto found = m_users.find(uid);
  if (!out || found == m_users.end()) return false;
  *out = found->second;
  out->uid = uid;
  return true;
}

void _UserManager::AddUser(const UserInfo& record) {
  std::lock_guard lock(m_tableMutex);
  m_users[record.uid] = record;
}

void _UserManager::ModifyUser(const std::string& uid, const UserInfo& record) {
  std::lock_guard lock(m_tableMutex);
  const auto found = m_users.find(uid);
  if (found == m_users.end()) return;
  found->second = record;
  found->second.uid = uid;
}

bool _UserManager::BindClient(const std::string& mac, const std::string& peerUid) {
  const bool bound = peerkitsdk::SdkFactory::GetInstance()->BindClient(peerUid, mac, BindCallback());
  TANDREL_LOG(kInfo, "[_UserManager::BindClient]: mac:%s, peer uid:%s, %s", LogSafe(mac).c_str(),
              LogSafe(peerUid).c_str(), bound ? "succeeded" : "failed");
  return bound;
}

void _UserManager::GetOnlineUids(std::set<std::string>& out) {
  std::lock_guard lock(m_tableMutex);
  out.clear();
  for (const auto& [key, record] : m_users) {
    if (record.connected) out.insert(key);
  }
}

void _UserManager::GetAllUsers(std::vector<UserInfo>& out) {
  std::lock_guard lock(m_tableMutex);
  out.clear();
  for (const auto& [key, record] : m_users) out.push_back(record);
}

void _UserManager::Clear() {
  std::lock_guard lock(m_tableMutex);
  m_users.clear();
}

}  // namespace assistantOrvane
