// The program's one settings object. It knows where the program keeps its own
// files, reads and writes Setting\Config.ini (every section and key is listed
// in setting_keys.h), keeps the module-visibility document in memory, holds
// the add-on module list of the incremental updater, reads and writes the
// local file list, answers the program version, and holds the run-time
// values several subsystems share.
//
// GetAppSettings is safe from any thread; the first call builds the object and
// it lives until exit. The Config.ini calls read and write the file each time
// (CProfileFile serialises writers across processes), so they too are safe
// from any thread; the run-time fields and the module lists belong to the UI
// thread. Credentials (the access tokens, the start-up password) are stored
// protected for the current user; a plain value left by an older version is
// still read, and is moved to the protected form on that first read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/settings/local_resource_entry.h"
#include "app/settings/module_record.h"
#include "app/settings/module_visibility.h"
#include "app/settings/setting_keys.h"
#include "core/files/profile_file.h"

class CAppSettings {
 public:
  CAppSettings();  // over the program folder
  explicit CAppSettings(const std::wstring& programFolder);

  // Config.ini. Values come back cut to 259 characters; integers that are
  // stored negative read as 0, as the profile calls read them.
  std::wstring ReadString(const std::wstring& section, const std::wstring& key, const std::wstring& defaultValue);
  bool WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value);
  int ReadInt(const std::wstring& section, const std::wstring& key, int defaultValue);
  bool WriteInt(const std::wstring& section, const std::wstring& key, int value);
  // The same with the key's own default. A key marked secret is kept
  // protected; one defined outside the program's key list is protected only
  // when read and written through its key.
  std::wstring ReadString(const SSettingKey& key);
  bool WriteString(const SSettingKey& key, const std::wstring& value);
  int ReadInt(const SSettingKey& key);
  bool WriteInt(const SSettingKey& key, int value);

  int GetInsertedPictureCount() { return ReadInt(setting::kInsertedPictures); }
  bool SetInsertedPictureCount(int count) { return WriteInt(setting::kInsertedPictures, count); }
  int GetInsertedFlashCount() { return ReadInt(setting::kInsertedFlash); }
  bool SetInsertedFlashCount(int count) { return WriteInt(setting::kInsertedFlash, count); }
  int GetInsertedVideoCount() { return ReadInt(setting::kInsertedVideos); }
  bool SetInsertedVideoCount(int count) { return WriteInt(setting::kInsertedVideos, count); }

  bool LoadModuleVisibleXml() { return m_moduleVisibility.Load(); }
  bool IsModuleVisible(const std::wstring& name) const { return m_moduleVisibility.IsModuleVisible(name); }
  bool EnsureClassroomPlayVisible() { return m_moduleVisibility.EnsureClassroomPlayVisible(); }
  bool SaveModuleVisibleXml() { return m_moduleVisibility.Save(); }

  // The built-in list, then the installed one; deletes an office-suite version
  // file that still names the versions 1000 or 1001.
  void LoadModuleList();
  const SModuleRecord* FindModule(const std::wstring& name) const;
  std::vector<SModuleRecord>& Modules() { return m_modules; }
  void ApplyModuleRights(const std::vector<SModuleRight>* rights);
  const std::vector<SModuleRight>& ModuleRights() const { return m_moduleRights; }

  bool LoadLocalFileList(LocalFileMap& folders) const;
  bool SaveLocalFileList(const LocalFileMap& folders) const;

  std::wstring GetVersionString();
  int LoadLanguageItem() { return ReadInt(L"Option", L"LanguageItem", 0); }
  std::wstring GetLanguageCode() const;
  const std::wstring& GetAppDataDir() const { return m_appDataDirectory; }
  const std::wstring& GetSettingDirectory() const { return m_settingDirectory; }
  const std::wstring& GetConfigIniPath() const { return m_config.Path(); }

  // Language texts come from the skin's language tables, loaded above this layer.
  void SetLanguageTextSource(std::function<std::wstring(int)> source) { m_languageText = std::move(source); }

  // Run-time values shared by the frame, the update timer and the guides.
  int language = 0;  // 0 zh_CN, 1 en_US, 2 bo_CN, 3 ja_JP
  int courseEdition = 0;
  int vexaEnabled = 1;
  int updateCheckState = 2;
  int updateOutcome = 2;
  uint32_t updateCheckTick = 0;
  uint32_t updateReminderTick = 0;
  int rememberPassword = 1;
  int rightBarWidth = 104;
  int captionHeight = 50;

 private:
  std::wstring ReadValue(const std::wstring& section, const std::wstring& key, const std::wstring& defaultValue,
                         bool secret);
  bool WriteValue(const std::wstring& section, const std::wstring& key, const std::wstring& value, bool secret);
  std::wstring LanguageText(int id) const { return m_languageText ? m_languageText(id) : std::wstring(); }
  void MigrateOldModuleVisibleXml(const std::wstring& programFolder);
  void DropStaleOfficeSuiteVersion(const std::wstring& programFolder);

  std::wstring m_programFolder;
  std::wstring m_settingDirectory;
  CProfileFile m_config;
  std::wstring m_localFileListPath;
  std::wstring m_versionFilePath;
  std::wstring m_versionText;
  std::wstring m_moduleDownloadListPath;
  std::wstring m_appDataDirectory;
  CModuleVisibility m_moduleVisibility;
  std::vector<SModuleRecord> m_modules;
  std::vector<SModuleRight> m_moduleRights;
  std::function<std::wstring(int)> m_languageText;
};

CAppSettings* GetAppSettings();
