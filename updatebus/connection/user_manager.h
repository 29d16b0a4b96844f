// The classroom devices that logged in over the peer SDK, keyed by device uid. Device
// texts and link changes arrive on the SDK's threads; the registered connection-state
// callbacks run later, one event at a time, on the "assistantexecutor" runner, each with
// a copy of the record as it was when the event was queued. Readers get copies.
// Process-wide, never destroyed.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/maker/peerkit/peerkit_sdk.h"

namespace assistantOrvane {

struct DeviceMessage;

struct UserInfo {
  std::string uid;
  std::string peer_uid;
  std::string ip;
  bool connected = false;
  bool battery_status = false;
  std::string version_name;
  int32_t battery_level = 0;
  int32_t model_received = 0;
  std::string model;  // base64
  int32_t status = 0;
  std::string screenshot_path;
};

enum ConnStType : int32_t { kLinkDown = 0, kConnected = 1, kDetailsChanged = 2 };
using ConnStCallback = void (*)(int32_t cbType, const UserInfo* record, void* userData);

class _UserManager : public peerkitsdk::StatusChangeCallbackInterface, public peerkitsdk::CmdArriveCallbackInterface {
 public:
  static _UserManager* GetInstance();

  void OnStatusChange(const std::map<std::string, int32_t>& status) override;
  void OnClientConnected(const std::string& uid) override;
  void OnClientDisconnected(const std::string& uid, int32_t reason) override;
  void OnCmdArrive(uint64_t sessionId, const std::string& peerUid, const char* text, int length) override;

  void RegisterConnStCallback(ConnStCallback callback, void* userData);
  void UnregisterConnStCallback(ConnStCallback callback);
  std::string GetUid(const std::string& deviceOrPeerUid);
  bool GetUser(const std::string& uid, UserInfo* out);
  void AddUser(const UserInfo& record);
  void ModifyUser(const std::string& uid, const UserInfo& record);
  bool BindClient(const std::string& mac, const std::string& peerUid);
  void GetOnlineUids(std::set<std::string>& out);
  void GetAllUsers(std::vector<UserInfo>& out);
  void Clear();

 private:
  _UserManager();
  void Put(int32_t cbType, const std::string& uid);
  void SendConnStCallbackMsg(int32_t cbType, const UserInfo& record);
  std::string GetUidLocked(const std::string& deviceOrPeerUid);
  void HandleLogin(uint64_t sessionId, const std::string& peerUid, const DeviceMessage& message);
  void HandleDetails(const std::string& peerUid, const DeviceMessage& message);

  std::mutex m_tableMutex;
  std::map<std::string, UserInfo> m_users;
  std::mutex m_callbackMutex;
  std::map<ConnStCallback, void*> m_callbacks;
};

std::string GetClientIp(const std::string& uid);
// Under the current folder's recvcache; a uid can never name a folder outside it.
std::string MakeScreenshotPath(const std::string& uid);

}  // namespace assistantOrvane
