// What the program keeps about one add-on module that the incremental updater
// looks after, and about one module right of the logged-in user.
#pragma once

#include <string>

struct SModuleRecord {
  std::wstring name;  // matched without regard to letter case
  std::wstring description;
  std::wstring incrementHost;
  std::wstring incrementUrl;
  std::wstring appDirectory;  // below the program folder, ending in a backslash when not empty
  std::wstring appName;
  std::wstring versionDat;
  bool enable = false;
  bool restart = false;
  int updateState = 0;  // 2 once the module download configuration reports it done
};

struct SModuleRight {
  std::string moduleName;
  uint8_t flag1 = 0;
  uint8_t flag2 = 0;
};
