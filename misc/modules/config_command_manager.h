// The module-rights manager. At start-up it merges the configuration the
// module-configuration service sent during the previous run into the module
// file and asks the service for the next one; after a login it asks the
// account's rights (a level, the laser-pen right and the modules' visibility)
// and gives them to the settings. Both services are plain HTTP on port 80 of
// the module-configuration host; the rights request and its answer are
// wrapped with the rights key. Host and key are settings.
//
// Everything runs on the user-interface thread (the HTTP engine delivers the
// answers there); the rights event fires after every rights answer, also a
// failed one, so that the login goes on.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "account/services/config_command_manager.h"
#include "misc/modules/module_files.h"

class CHttpTaskManager;

class CConfigCommandManager : public IConfigCommandManager {
 public:
  // Without an engine nothing is sent and a rights request answers at once as a failure.
  explicit CConfigCommandManager(CHttpTaskManager* engine);
  ~CConfigCommandManager() override;
  CConfigCommandManager(const CConfigCommandManager&) = delete;
  CConfigCommandManager& operator=(const CConfigCommandManager&) = delete;

  // Once at start-up, before the settings read the module file.
  void LoadModuleVisibility();
  std::wstring GetModuleFilePath() const;
  bool RequestNetConfig();
  bool OnNetConfig(void* reply);

  void RequestIsAuth(const std::wstring& loginName) override;
  bool OnIsAuth(void* reply);
  DuiLib::CEventSource& RightsAnswered() override { return m_rightsAnswered; }
  void ResetLaserPenRight() override { m_laserpen = 0; }
  bool HasVipEntries() override { return m_level != 0; }
  int Level() override { return m_level; }
  int Laserpen() const { return m_laserpen; }

  // Sets level and laser pen when the text carries them as integers; the
  // modules with a name, or none when the text is not JSON.
  static ModuleVisibleList ParseModuleRights(const std::string& json, int& level, int& laserpen);

 private:
  uint32_t Send(const std::wstring& method, const std::wstring& path, const std::string& body,
                bool (CConfigCommandManager::*callback)(void*));
  void FireRightsAnswered();

  CHttpTaskManager* m_engine;
  int m_level = 0;
  int m_laserpen = 0;
  // Set by the caller and cleared by the answer, which a test world delivers on the engine's thread.
  std::atomic<uint32_t> m_configTask{0};
  std::atomic<uint32_t> m_rightsTask{0};
  DuiLib::CEventSource m_rightsAnswered;
};

// Makes the manager the program's rights manager and the source of the rights
// level the resource queries read; the caller keeps it alive while installed.
void InstallModuleRights(CConfigCommandManager& manager);
