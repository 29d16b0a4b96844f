// What an installed presentation application leaves in HKEY_CLASSES_ROOT for
// the programs that look for it: PowerPoint.Application\CurVer names the
// versioned class ("PowerPoint.Application.16"), whose number after the last
// "." is the installed major version. The host writes it when it is installed
// and takes it away when it is uninstalled, so a program that chooses its
// presentation host by that key finds this one as it would find an installed
// application. The key goes to the registry the process uses (ORVASHOW_REGISTRY
// when set), which tests point at a folder of their own.
#pragma once

#include <string>

namespace PowerPoint::detail {

// "PowerPoint.Application." followed by the major version of a version text ("16.0" gives ".16").
std::wstring VersionedClassName(const std::wstring& version);
void RegisterInstalledHost(const std::wstring& version);
void UnregisterInstalledHost();

}  // namespace PowerPoint::detail
