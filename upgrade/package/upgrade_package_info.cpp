#include "upgrade/package/upgrade_package_info.h"

#include "platform/maker/utilan/utilan.h"

std::string SelectedVersionName;

std::string GetSelectedVersionName() { return SelectedVersionName; }

UpgradePackageInfo::UpgradePackageInfo(const std::wstring& fullPath) : path(fullPath) {
  size = FileUtils::GetFileSize(path);
  name = FileUtils::getFileName(path);
  md5 = FileUtils::GetFileMd5(path);
  version = name.size() >= 4 ? name.substr(0, name.size() - 4) : std::wstring();
}
