#include "core/system/host_registration_repair.h"

#include <strings.h>

#include <cwctype>
#include <vector>

#include "core/log/log.h"
#include "core/system/registry_text.h"
#include "core/text/wide_format.h"

namespace {

constexpr wchar_t kPowerPointLibrary[] = L"{91493440-5A91-11CF-8700-00AA0060263B}";
constexpr wchar_t kOfficeLibrary[] = L"{2DF8D04C-5BFA-101B-BDE5-00AA0044DE52}";
constexpr wchar_t kProxyStub[] = L"{00020424-0000-0000-C000-000000000046}";

struct SVersionRow {
  int office;
  const wchar_t* powerPointLibrary;
  const wchar_t* officeLibrary;
};
constexpr SVersionRow kVersions[] = {
    {11, L"2.8", L"2.3"}, {12, L"2.9", L"2.4"}, {14, L"2.a", L"2.5"}, {15, L"2.b", L"2.7"}, {16, L"2.c", L"2.8"},
};

constexpr const wchar_t* kSearchedKeys[] = {L"MSToolbar\\DARIZ", L"MSPowerPoint\\protocol\\StdFileEditing\\server",
                                            L"PowerPoint\\DefaultIcon", L"ms-powerpoint\\DefaultIcon"};

struct SPlace {
  HKEY root;
  const wchar_t* typeLibRoot;  // followed by \{library}\version\0\win32|win64
  const wchar_t* interfaceRoot;
  bool for64BitClients;
};
const SPlace kPlaces[] = {
    {HKEY_CLASSES_ROOT, L"TypeLib", L"Interface", false},
    {HKEY_CLASSES_ROOT, L"TypeLib", L"Wow6432Node\\Interface", true},
    {HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\TypeLib", L"SOFTWARE\\Classes\\Interface", false},
    {HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\TypeLib", L"SOFTWARE\\Classes\\Wow6432Node\\Interface", true},
    {HKEY_CURRENT_USER, L"SOFTWARE\\Classes\\TypeLib", L"SOFTWARE\\Classes\\Interface", false},
    {HKEY_CURRENT_USER, L"SOFTWARE\\Classes\\TypeLib", L"SOFTWARE\\Classes\\Wow6432Node\\Interface", true},
};

struct SRange {
  uint32_t first;
  uint32_t last;
};
constexpr SRange kOfficeInterfaces[] = {
    {0x000C0300, 0x000C0411}, {0x000C0913, 0x000C0914}, {0x000C0936, 0x000C0936}, {0x000C1090, 0x000C10A1},
    {0x000C1530, 0x000C1534}, {0x000C1709, 0x000C1731}, {0x000CD100, 0x000CD102}, {0x000CD6A1, 0x000CD6A3},
    {0x000CD705, 0x000CD708}, {0x000CD808, 0x000CD80A}, {0x000CD900, 0x000CD903}, {0x000CDB00, 0x000CDB10},
};
constexpr SRange kPowerPointInterfaces = {0x91493442, 0x914934F9};

void Log(const wchar_t* text) { WriteLog(nullptr, 1, 1, L"%s", text); }

std::wstring MsoPath(int version, bool for64BitClients) {
  const wchar_t* format =
      version == 16 ? (for64BitClients ? L"C:\\Program Files\\Microsoft Office\\Root\\VFS\\ProgramFilesCommonX64\\"
                                         L"Microsoft Shared\\OFFICE%d\\MSO.DLL"
                                       : L"C:\\Program Files (x86)\\Microsoft Office\\Root\\VFS\\"
                                         L"ProgramFilesCommonX86\\Microsoft Shared\\OFFICE%d\\MSO.DLL")
                    : (for64BitClients ? L"C:\\Program Files\\Common Files\\Microsoft Shared\\OFFICE%d\\MSO.DLL"
                                       : L"C:\\Program Files (x86)\\Common Files\\Microsoft Shared\\OFFICE%d\\MSO.DLL");
  return FormatWide(format, version);
}

void WriteInterfaces(const std::vector<std::wstring>& ids, const wchar_t* library, const wchar_t* version) {
  for (const std::wstring& id : ids) {
    for (const SPlace& place : kPlaces) {
      const std::wstring base = std::wstring(place.interfaceRoot) + L"\\" + id;
      WriteRegistryKey(place.root, base + L"\\ProxyStubClsid", {{nullptr, kProxyStub}});
      WriteRegistryKey(place.root, base + L"\\ProxyStubClsid32", {{nullptr, kProxyStub}});
      WriteRegistryKey(place.root, base + L"\\TypeLib", {{nullptr, library}, {L"Version", version}});
    }
  }
}

std::optional<std::wstring> RegisteredPowerPointPath(const wchar_t* keyPath) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, keyPath, 0, KEY_READ | KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  wchar_t buffer[260] = {};
  DWORD size = sizeof buffer - sizeof(wchar_t);
  LONG result = RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring text(buffer);
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return text;
}

std::optional<SPowerPointLocation> FindPowerPoint(const SRepairHost& host) {
  if (host.runningPowerPointPath) {
    if (std::optional<std::wstring> path = host.runningPowerPointPath()) {
      if (std::optional<SPowerPointLocation> found = ParsePowerPointPath(*path)) {
        return found;
      }
    }
  }
  for (const wchar_t* keyPath : kSearchedKeys) {
    if (std::optional<std::wstring> path = RegisteredPowerPointPath(keyPath)) {
      if (std::optional<SPowerPointLocation> found = ParsePowerPointPath(*path)) {
        return found;
      }
    }
  }
  return std::nullopt;
}

std::vector<std::wstring> InterfaceIds(const SRange* ranges, size_t count, const wchar_t* format) {
  std::vector<std::wstring> ids;
  for (size_t i = 0; i < count; ++i) {
    for (uint32_t first = ranges[i].first; first <= ranges[i].last; ++first) {
      ids.push_back(FormatWide(format, first));
    }
  }
  return ids;
}

void WriteTypeLibraries(const SPowerPointLocation& location, const SVersionRow& row, bool is64BitSystem) {
  for (const SPlace& place : kPlaces) {
    if (place.for64BitClients && !is64BitSystem) {
      continue;
    }
    const wchar_t* platform = place.for64BitClients ? L"win64" : L"win32";
    const std::wstring tail = std::wstring(L"\\0\\") + platform;
    const std::wstring root = std::wstring(place.typeLibRoot) + L"\\";
    WriteRegistryKey(place.root, root + kPowerPointLibrary + L"\\" + row.powerPointLibrary + tail,
                     {{nullptr, location.folder + L"\\DARIZ.OLB"}});
    WriteRegistryKey(place.root, root + kOfficeLibrary + L"\\" + row.officeLibrary + tail,
                     {{nullptr, MsoPath(location.officeVersion, place.for64BitClients || !is64BitSystem)}});
  }
}

}  // namespace

std::optional<SPowerPointLocation> ParsePowerPointPath(const std::wstring& path) {
  const size_t office = path.rfind(L"\\OFFICE");
  const size_t exe = path.rfind(L"\\POWERPNT.EXE");
  if (office == std::wstring::npos || office == 0 || exe == std::wstring::npos || exe == 0 || exe < office) {
    return std::nullopt;
  }
  SPowerPointLocation location;
  location.folder = path.substr(0, exe);
  const std::wstring version = path.substr(office + 7, exe - office - 7);
  location.officeVersion = version.empty() ? 0 : static_cast<int>(std::wcstol(version.c_str(), nullptr, 10));
  return location;
}

bool DeleteRegistrySubkeysFrom(HKEY root, const std::wstring& path, const std::wstring& lowest) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
    return false;
  }
  wchar_t name[260];
  for (DWORD index = 0; RegEnumKey(key, index, name, 260) == ERROR_SUCCESS;) {
    if (wcscasecmp(name, lowest.c_str()) < 0 || SHDeleteKey(key, name) != ERROR_SUCCESS) {
      ++index;  // kept, or could not go: the next name
    }
  }
  RegCloseKey(key);
  return true;
}

int RepairPowerPointRegistration(const SRepairHost& host) {
  if (host.readFixFlag(L"Debug") || host.readFixFlag(L"Fixed")) {
    return 1;
  }
  Log(L"开始获得PowerPoint路径");
  std::optional<SPowerPointLocation> location = FindPowerPoint(host);
  if (!location) {
    host.openHelpPage(L"/prompt");
    Log(L"获得PowerPoint路径失败");
    return 0;
  }
  WriteLog(nullptr, 1, 1, L"开始全面修复PowerPoint注册表: Path :%s  Version : %d System Ver: %d",
           location->folder.c_str(), location->officeVersion, host.is64BitSystem ? 1 : 0);
  const SVersionRow* row = nullptr;
  for (const SVersionRow& candidate : kVersions) {
    if (candidate.office == location->officeVersion && candidate.office >= 12) row = &candidate;
  }
  if (row == nullptr) {
    host.openHelpPage(L"/prompt2");
    return 0;
  }
  for (const auto& [library, version] : {std::pair{kPowerPointLibrary, row->powerPointLibrary},
                                         std::pair{kOfficeLibrary, row->officeLibrary}}) {
    DeleteRegistrySubkeysFrom(HKEY_CLASSES_ROOT, std::wstring(L"TypeLib\\") + library, version);
    DeleteRegistrySubkeysFrom(HKEY_LOCAL_MACHINE, std::wstring(L"SOFTWARE\\Classes\\TypeLib\\") + library, version);
    DeleteRegistrySubkeysFrom(HKEY_CURRENT_USER, std::wstring(L"SOFTWARE\\Classes\\TypeLib\\") + library, version);
  }
  WriteTypeLibraries(*location, *row, host.is64BitSystem);
  Log(L"准备修复DARIZ");
  WriteInterfaces(InterfaceIds(&kPowerPointInterfaces, 1, L"{%X-5A91-11CF-8700-00AA0060263B}"), kPowerPointLibrary,
                  row->powerPointLibrary);
  Log(L"准备修复MSO");
  WriteInterfaces(InterfaceIds(kOfficeInterfaces, std::size(kOfficeInterfaces), L"{%08X-0000-0000-C000-000000000046}"),
                  kOfficeLibrary, row->officeLibrary);
  host.setFixFlag(L"Fixed");  // only now: a repair cut short runs again
  Log(L"全面修复PowerPoint注册表 -- 完成");
  return 1;
}
