#include "app/settings/app_settings.h"

#include <strings.h>

#include <filesystem>
#include <mutex>
#include <system_error>

#include "app/settings/local_file_list.h"
#include "app/settings/module_list.h"
#include "app/settings/protected_setting.h"
#include "core/files/atomic_file.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/thread/singleton.h"

namespace {

constexpr size_t kVersionTextBytes = 51;
constexpr size_t kOfficeVersionBytes = 31;
constexpr int kVersionLanguageText = 1005;
constexpr wchar_t kOfficeSuiteModule[] = L"RedErezad";
constexpr wchar_t kIncrementHostDefault[] = L"https://increment.orvashow.example";

const SSettingKey* FindSecretKey(const std::wstring& section, const std::wstring& key) {
  for (const SSettingKey* entry : setting::AllKeys()) {
    if (entry->secret && strcasecmp(WideToUtf8(section).c_str(), WideToUtf8(entry->section).c_str()) == 0 &&
        strcasecmp(WideToUtf8(key).c_str(), WideToUtf8(entry->key).c_str()) == 0) {
      return entry;
    }
  }
  return nullptr;
}

}  // namespace

CAppSettings* GetAppSettings() { return orva::CSingleton<CAppSettings>::GetInstance(); }

CAppSettings::CAppSettings() : CAppSettings(GetAppDirectory()) {}

CAppSettings::CAppSettings(const std::wstring& programFolder)
    : m_programFolder(programFolder),
      m_settingDirectory(JoinPath(programFolder, L"Setting")),
      m_config(JoinPath(programFolder, L"Setting\\Config.ini")),
      m_localFileListPath(JoinPath(programFolder, L"Setting\\LocalFile.dat")),
      m_versionFilePath(JoinPath(programFolder, L"Version.dat")),
      m_moduleDownloadListPath(JoinPath(programFolder, L"bin\\Config\\ModuleDownload\\ModuleDownloadMgr.dat")),
      m_appDataDirectory(JoinPath(GetAppDataFolder(), L"Orvashow")),
      m_moduleVisibility(JoinPath(programFolder, L"Setting\\ModuleVisible.xml")) {
  std::error_code error;
  std::filesystem::create_directories(ToFsPath(m_settingDirectory), error);
  MigrateOldModuleVisibleXml(programFolder);
}

void CAppSettings::MigrateOldModuleVisibleXml(const std::wstring& programFolder) {
  const std::filesystem::path oldPath = ToFsPath(JoinPath(programFolder, L"Skins\\Config\\ModuleVisible.xml"));
  const std::filesystem::path newPath = ToFsPath(JoinPath(programFolder, L"Setting\\ModuleVisible.xml"));
  std::error_code error;
  if (!std::filesystem::exists(oldPath, error)) {
    return;
  }
  if (!std::filesystem::exists(newPath, error)) {
    std::filesystem::rename(oldPath, newPath, error);
  }
  std::filesystem::remove(oldPath, error);  // a newer file already in place wins
}

std::wstring CAppSettings::ReadString(const std::wstring& section, const std::wstring& key,
                                      const std::wstring& defaultValue) {
  return ReadValue(section, key, defaultValue, FindSecretKey(section, key) != nullptr);
}

std::wstring CAppSettings::ReadValue(const std::wstring& section, const std::wstring& key,
                                     const std::wstring& defaultValue, bool secret) {
  std::wstring stored = m_config.GetString(section, key, defaultValue);
  if (!secret || stored.empty() || !m_config.HasKey(section, key)) {
    return stored;
  }
  // Protected values are longer than the profile buffer, so they are read whole.
  stored = m_config.GetString(section, key, defaultValue, SIZE_MAX);
  if (std::optional<std::wstring> plain = UnprotectSettingValue(stored)) {
    return *plain;
  }
  if (IsProtectedSettingValue(stored)) {
    // Sealed under a key this user no longer has: the value is lost, and its
    // sealed text is no credential to hand on or to protect again.
    WriteLog(nullptr, 0, 1, L"Config.ini: a protected credential no longer opens and is taken as missing");
    return defaultValue;
  }
  // A credential left in the clear by an older version: move it to the protected form now.
  if (!WriteValue(section, key, stored, true)) {
    WriteLog(nullptr, 0, 1, L"Config.ini: a plain credential could not be rewritten protected");
  }
  return stored;
}

bool CAppSettings::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
  return WriteValue(section, key, value, FindSecretKey(section, key) != nullptr);
}

bool CAppSettings::WriteValue(const std::wstring& section, const std::wstring& key, const std::wstring& value,
                              bool secret) {
  if (!secret) {
    return m_config.WriteString(section, key, value);
  }
  std::optional<std::wstring> sealed = ProtectSettingValue(value);
  return sealed && m_config.WriteString(section, key, *sealed);
}

int CAppSettings::ReadInt(const std::wstring& section, const std::wstring& key, int defaultValue) {
  return m_config.GetInt(section, key, defaultValue);
}

bool CAppSettings::WriteInt(const std::wstring& section, const std::wstring& key, int value) {
  return WriteString(section, key, std::to_wstring(value));
}

// A key marked secret is protected even when a higher subsystem defines it
// outside the program's own key list.
std::wstring CAppSettings::ReadString(const SSettingKey& key) {
  return ReadValue(key.section, key.key, key.defaultValue, key.secret || FindSecretKey(key.section, key.key));
}

bool CAppSettings::WriteString(const SSettingKey& key, const std::wstring& value) {
  return WriteValue(key.section, key.key, value, key.secret || FindSecretKey(key.section, key.key));
}

int CAppSettings::ReadInt(const SSettingKey& key) {
  return ReadInt(key.section, key.key, std::wcstol(key.defaultValue, nullptr, 10));
}

bool CAppSettings::WriteInt(const SSettingKey& key, int value) { return WriteInt(key.section, key.key, value); }

void CAppSettings::LoadModuleList() {
  std::wstring host = ReadString(L"EduPlatformSetting", L"IncrementHost", kIncrementHostDefault);
  for (SModuleRecord& record : ParseBuiltInModules(BuiltInModuleListText(host))) {
    m_modules.push_back(std::move(record));
  }
  for (SModuleRecord& record :
       ReadInstalledModules(m_moduleDownloadListPath, [this](int id) { return LanguageText(id); })) {
    m_modules.push_back(std::move(record));
  }
  DropStaleOfficeSuiteVersion(m_programFolder);
}

void CAppSettings::DropStaleOfficeSuiteVersion(const std::wstring& programFolder) {
  const SModuleRecord* office = FindModule(kOfficeSuiteModule);
  if (office == nullptr) {
    return;
  }
  const std::wstring path = JoinPath(JoinPath(programFolder, office->appDirectory), office->versionDat);
  std::string text;
  if (!ReadWholeFile(path, text)) {
    return;
  }
  text = text.empty() ? "0" : text.substr(0, kOfficeVersionBytes);
  const long version = std::strtol(text.c_str(), nullptr, 10);
  if (version == 1000 || version == 1001) {
    std::error_code error;
    std::filesystem::remove(ToFsPath(path), error);
  }
}

const SModuleRecord* CAppSettings::FindModule(const std::wstring& name) const {
  return FindModuleRecord(m_modules, name);
}

void CAppSettings::ApplyModuleRights(const std::vector<SModuleRight>* rights) {
  if (rights != nullptr) {
    m_moduleRights = *rights;
  }
}

bool CAppSettings::LoadLocalFileList(LocalFileMap& folders) const {
  return ::LoadLocalFileList(m_localFileListPath, folders);
}

bool CAppSettings::SaveLocalFileList(const LocalFileMap& folders) const {
  return ::SaveLocalFileList(m_localFileListPath, folders);
}

std::wstring CAppSettings::GetVersionString() {
  if (!m_versionText.empty()) {
    return m_versionText;
  }
  m_versionText = LanguageText(kVersionLanguageText);
  std::string bytes;
  if (ReadWholeFile(m_versionFilePath, bytes)) {
    bytes.resize(std::min(bytes.size(), kVersionTextBytes));
    m_versionText = AnsiToWide(bytes.substr(0, bytes.find('\0')));
  }
  return m_versionText;
}

std::wstring CAppSettings::GetLanguageCode() const {
  static constexpr const wchar_t* kCodes[] = {L"zh_CN", L"en_US", L"bo_CN", L"ja_JP"};
  return language >= 0 && language < 4 ? kCodes[language] : kCodes[0];
}
