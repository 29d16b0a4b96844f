// CKyrApkUpdater: the student-pad app's hand-out to the classroom's tablets.
// At every check it loads the update-assistant plug-in from the program folder
// and asks it to hand out the package kept in the cloud cache tree; it reads
// the plug-in's result file once per process, and decides whether the hand-out
// is still wanted. While it is, start-up applies no pending update of the
// program and the main frame starts no update check; start-up shows the
// hand-out's progress when devices are still being served.
//
// The window of checks: a wanted check counts up in "apkupdate"/"StartCount"
// from the tick count stored in "TickCount"; more than ten counted or more than
// two days since the window began (a reboot restarts the tick count, so the
// difference is then huge) ends the wish and starts a new window.
//
// UI thread only. The plug-in is never unloaded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/services/auxiliary_windows.h"
#include "app/services/tablet_app_updater.h"
#include "platform/maker/update_assistant/update_assistant_for_kyr.h"
#include "platform/win/win_types.h"

class CJsonConfig;

class CKyrApkUpdater : public ITabletAppUpdater, public IKyrApkUpdater {
 public:
  static CKyrApkUpdater* GetInstance();

  // The settings store, the tick count (ms since boot) and the plug-in's path; defaults are the program's own.
  explicit CKyrApkUpdater(CJsonConfig* config = nullptr, std::function<DWORD()> tickCount = nullptr,
                          std::wstring pluginPath = L"");

  // "apkupdate"/"download" is the text "true".
  bool IsUpdateEnabled() override;
  // Whether the hand-out is wanted now; counts the check in the window.
  bool CheckDownApk() override;
  bool IsDownloadNow() override { return CheckDownApk(); }
  // Through the assistant's slot 2; without an assistant all zero with errcode kNoUpdateAssistant.
  void GetProgress(SKyrApkProgress* progress);
  STabletDispatchProgress GetProgress() override;

  void InitAssistant();
  void ReadResultFile();

  // The cache tree's package and result file, under the cache root of the settings store; empty without a root.
  std::wstring PackagePath();
  std::wstring ResultFilePath();

 private:
  CJsonConfig& Config();
  std::wstring CacheRoot();  // empty when not set

  CJsonConfig* m_config;
  std::function<DWORD()> m_tickCount;
  std::wstring m_pluginPath;
  HMODULE m_module = nullptr;
  bool m_nothingInstalling = false;
  bool m_hasPad = false;
  bool m_resultFileRead = false;
  IUpdateAssistantForKyr* m_assistant = nullptr;
};
