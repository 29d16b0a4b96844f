// The package being distributed, read once from its file: its name with and
// without ".exe", the MD5 and size of its content, and its full path. Made by
// the entry point or the window, held by the window, pointed to by the
// dispatcher and the device list; it lives until the process ends.
#pragma once

#include <cstdint>
#include <string>

struct UpgradePackageInfo {
  explicit UpgradePackageInfo(const std::wstring& fullPath);

  std::wstring name;
  std::wstring version;
  std::string md5;
  std::wstring path;
  int64_t size = 0;
};

// The UTF-8 version name of the selected package ("" when none): the target
// version the devices are shown and the bus is told.
extern std::string SelectedVersionName;
std::string GetSelectedVersionName();
