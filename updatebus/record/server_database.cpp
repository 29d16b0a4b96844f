#include "updatebus/record/server_database.h"

#include <json/json.h>

#include "updatebus/connection/user_manager.h"
#include "updatebus/log/log_site.h"
#include "updatebus/record/result_file.h"
#include "updatebus/util/conversions.h"

namespace assistantOrvane {

using tandrel::log::kError;
using tandrel::log::kInfo;
using tandrel::log::kWarning;

namespace {

Json::Value FullObject(const ApkInfo& apk) {
  Json::Value object(Json::objectValue);
  object["apkpath"] = apk.file_path;
  object["package_name"] = apk.package_name;
  object["version_code"] = apk.version_code;
  object["version_name"] = apk.version_name;
  object["hasOrvanepad"] = true;
  return object;
}

}  // namespace

bool IsPending(const DeviceState& state) { return !state.done || state.error_code != 0; }

tandrel::SingleThreadRunner* GetAssistantExecutor() {
  static auto* runner = new tandrel::SingleThreadRunner;
  return runner;
}

ServerDatabase::ServerDatabase() { GetAssistantExecutor()->Start("assistantexecutor"); }

ServerDatabase* ServerDatabase::GetInstance() {
  static auto* instance = new ServerDatabase;
  return instance;
}

bool ServerDatabase::AddInstallRecord(uint64_t id, const InstallRecord& record) {
  std::lock_guard lock(m_mutex);
  if (!m_records.emplace(id, record).second) {
    TANDREL_LOG(kError, "[ServerDatabase::AddInstallRecord]: error: record id :%llu exist",
                static_cast<unsigned long long>(id));
    return false;
  }
  return true;
}

bool ServerDatabase::GetInstallRecord(uint64_t id, InstallRecord& out) {
  std::lock_guard lock(m_mutex);
  const auto found = m_records.find(id);
  if (found == m_records.end()) {
    TANDREL_LOG(kError, "[ServerDatabase::GetInstallRecord]: error: record id :%llu no exist",
                static_cast<unsigned long long>(id));
    return false;
  }
  out = found->second;
  return true;
}

bool ServerDatabase::CopyInstallRecord(uint64_t id, InstallRecord& out) {
  std::lock_guard lock(m_mutex);
  const auto found = m_records.find(id);
  if (found == m_records.end()) return false;
  out = found->second;
  return true;
}

bool ServerDatabase::GetRecordApkInfo(uint64_t id, ApkInfo& out) {
  std::lock_guard lock(m_mutex);
  const auto found = m_records.find(id);
  if (found == m_records.end()) return false;
  out = found->second.apk;
  return true;
}

bool ServerDatabase::SetRecordApkInfo(uint64_t id, const ApkInfo& apk) {
  std::lock_guard lock(m_mutex);
  const auto found = m_records.find(id);
  if (found == m_records.end()) return false;
  found->second.apk = apk;
  return true;
}

bool ServerDatabase::GetInstallRecord(uint64_t id, const std::string& uid, DeviceState& out) {
  std::lock_guard lock(m_mutex);
  const auto found = m_records.find(id);
  if (found == m_records.end() || !found->second.devices.count(uid)) {
    TANDREL_LOG(kError, "[ServerDatabase::GetInstallRecord]: error: record id :%llu, uid: %s no exist",
                static_cast<unsigned long long>(id), tandrel::log::LogSafe(uid).c_str());
    return false;
  }
  out = found->second.devices[uid];
  return true;
}

bool ServerDatabase::SetDeviceState(uint64_t id, const std::string& uid, const DeviceState& state) {
  std::lock_guard lock(m_mutex);
  const auto found = m_records.find(id);
  if (found == m_records.end() || !found->second.devices.count(uid)) {
    TANDREL_LOG(kError, "[ServerDatabase::SetDeviceState]: error: record id :%llu, uid: %s no exist",
                static_cast<unsigned long long>(id), tandrel::log::LogSafe(uid).c_str());
    return false;
  }
  found->second.devices[uid] = state;
  return true;
}

bool ServerDatabase::AddDevice(uint64_t id, const std::string& uid, const DeviceState& state) {
  std::lock_guard lock(m_mutex);
  const auto found = m_records.find(id);
  if (found == m_records.end()) return false;
  found->second.devices.emplace(uid, state);
  return true;
}

bool ServerDatabase::UpdateDeviceState(uint64_t id, const std::string& uid, int32_t state, int32_t errorCode) {
  std::lock_guard lock(m_mutex);
  const auto found = m_records.find(id);
  if (found == m_records.end()) return false;
  const auto device = found->second.devices.find(uid);
  if (device == found->second.devices.end()) return false;
  DeviceState& entry = device->second;
  entry.state = state;
  entry.error_code = errorCode;
  entry.done = errorCode != 0 || state == kStateFinal;
  if (errorCode == 0 && state == kStateInstalling) entry.success = true;
  return true;
}

bool ServerDatabase::UpdateDeviceProgress(uint64_t id, const std::string& uid, int32_t progress) {
  std::lock_guard lock(m_mutex);
  const auto found = m_records.find(id);
  if (found == m_records.end()) return false;
  const auto device = found->second.devices.find(uid);
  if (device == found->second.devices.end()) return false;
  device->second.progress = progress;
  return true;
}

bool ServerDatabase::WriteResultFile(uint64_t id, int32_t installingCount) {
  std::lock_guard lock(m_mutex);
  const auto found = m_records.find(id);
  if (found == m_records.end()) return false;
  Json::Value object = FullObject(found->second.apk);
  object["installing_num"] = installingCount;
  const std::string text = StyledResultText(object);
  const std::string path = utils::Utf8ToAnsi(found->second.apk.result_file_path);
  WriteResultText(path, text);
  TANDREL_LOG(kInfo, "[ServerDatabase::WriteResultFile]: result_file_path:%s, ret=%s installing_num=%d", path.c_str(),
              text.c_str(), installingCount);
  return true;
}

bool ServerDatabase::WriteResultFile(uint64_t id) {
  std::lock_guard lock(m_mutex);
  const auto found = m_records.find(id);
  if (found == m_records.end()) {
    TANDREL_LOG(kWarning, "[ServerDatabase::WriteResultFile]: recordid not exist : %llu",
                static_cast<unsigned long long>(id));
    return false;
  }
  const std::string path = utils::Utf8ToAnsi(found->second.apk.result_file_path);
  bool pending = false;
  for (const auto& [uid, state] : found->second.devices) {
    if (IsPending(state)) {
      pending = true;
      break;
    }
  }
  Json::Value object = FullObject(found->second.apk);
  if (pending) {
    Json::Value old;
    int32_t carried = 0;
    if (ParseResultText(ReadResultText(path), old) && old.isObject() && old["installing_num"].isInt()) {
      carried = old["installing_num"].asInt();
    }
    object["installing_num"] = carried;
  }
  const std::string text = StyledResultText(object);
  const bool written = WriteResultText(path, text);
  TANDREL_LOG(kInfo, "[ServerDatabase::WriteResultFile]: result_file_path:%s, ret=%s writed=%d", path.c_str(),
              text.c_str(), written ? 1 : 0);
  return written;
}

void ServerDatabase::ResetResultFile(const std::string& resultFilePath) {
  const std::string path = utils::Utf8ToAnsi(resultFilePath);
  std::set<std::string> online;
  _UserManager::GetInstance()->GetOnlineUids(online);
  bool pad = !online.empty();
  if (!pad) {
    Json::Value old;
    if (ParseResultText(ReadResultText(path), old) && old.isObject() && old["hasOrvanepad"].isBool()) {
      pad = old["hasOrvanepad"].asBool();
    }
  }
  Json::Value object(Json::objectValue);
  object["hasOrvanepad"] = pad;
  const std::string text = StyledResultText(object);
  if (WriteResultText(path, text)) {
    TANDREL_LOG(kInfo, "[ServerDatabase::ResetResultFile]: result_file_path:%s, ret=%s", path.c_str(), text.c_str());
  } else {
    TANDREL_LOG(kWarning, "[ServerDatabase::ResetResultFile]: open failed, result_file_path:%s", path.c_str());
  }
}

void ServerDatabase::Clear() {
  std::lock_guard lock(m_mutex);
  m_records.clear();
}

}  // namespace assistantOrvane
