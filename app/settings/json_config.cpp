#include "app/settings/json_config.h"

#include <filesystem>
#include <system_error>

#include "core/files/atomic_file.h"
#include "core/files/json_file.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/thread/singleton.h"

namespace {
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
}

CJsonConfig* CJsonConfig::GetInstance() { return orva::CSingleton<CJsonConfig>::GetInstance(); }

CJsonConfig::CJsonConfig() : CJsonConfig(ProgramPath(L"Setting", L"JsonConfig.dat")) {}

CJsonConfig::CJsonConfig(std::wstring storePath) : m_storePath(std::move(storePath)) {
  std::error_code error;
  std::filesystem::create_directories(ToFsPath(m_storePath).parent_path(), error);
  if (!ReadJsonFile(m_storePath, m_root) || !m_root.isObject()) {
    m_root = Json::Value(Json::objectValue);
  }
}

const Json::Value* CJsonConfig::Find(const std::wstring& section, const std::wstring& key) const {
  const std::string sectionName = WideToUtf8(section);
  const Json::Value* group = m_root.find(sectionName.data(), sectionName.data() + sectionName.size());
  if (group == nullptr || !group->isObject()) {
    return nullptr;
  }
  std::string name = WideToUtf8(key);
  return group->find(name.data(), name.data() + name.size());
}

std::wstring CJsonConfig::GetString(const std::wstring& section, const std::wstring& key,
                                    const std::wstring& defaultValue) {
  std::lock_guard<std::mutex> lock(m_lock);
  const Json::Value* value = Find(section, key);
  return value != nullptr && value->isString() ? Utf8ToWide(value->asString()) : defaultValue;
}

int CJsonConfig::GetInt(const std::wstring& section, const std::wstring& key, int defaultValue) {
  std::lock_guard<std::mutex> lock(m_lock);
  const Json::Value* value = Find(section, key);
  return value != nullptr && value->type() == Json::intValue ? value->asInt() : defaultValue;
}

bool CJsonConfig::GetBool(const std::wstring& section, const std::wstring& key, bool defaultValue) {
  std::lock_guard<std::mutex> lock(m_lock);
  const Json::Value* value = Find(section, key);
  return value != nullptr && value->isBool() ? value->asBool() : defaultValue;
}

bool CJsonConfig::SetString(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
  return Set(section, key, Json::Value(WideToUtf8(value)));
}

bool CJsonConfig::SetInt(const std::wstring& section, const std::wstring& key, int value) {
  return Set(section, key, Json::Value(value));
}

bool CJsonConfig::SetBool(const std::wstring& section, const std::wstring& key, bool value) {
  return Set(section, key, Json::Value(value));
}

bool CJsonConfig::Set(const std::wstring& section, const std::wstring& key, Json::Value value) {
  std::lock_guard<std::mutex> lock(m_lock);
  std::string sectionName = WideToUtf8(section);
  Json::Value group = m_root.get(sectionName, Json::Value(Json::objectValue));
  if (!group.isObject()) {
    group = Json::Value(Json::objectValue);  // only this store writes the file, always as objects
  }
  group[WideToUtf8(key)] = std::move(value);
  m_root[sectionName] = std::move(group);
  return SaveLocked();
}

bool CJsonConfig::Save() {
  std::lock_guard<std::mutex> lock(m_lock);
  return SaveLocked();
}

bool CJsonConfig::SaveLocked() const {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "   ";
  return WriteFileAtomically(m_storePath, kByteOrderMark + Json::writeString(builder, m_root) + "\n");
}
