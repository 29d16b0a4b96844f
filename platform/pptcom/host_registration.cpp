#include "platform/pptcom/host_registration.h"

#include "platform/win/last_error.h"
#include "platform/win/registry.h"

namespace PowerPoint::detail {
namespace {

constexpr wchar_t kCurrentVersionKey[] = L"PowerPoint.Application\\CurVer";
constexpr wchar_t kClassName[] = L"PowerPoint.Application";

}  // namespace

std::wstring VersionedClassName(const std::wstring& version) {
  return std::wstring(kClassName) + L"." + version.substr(0, version.find(L'.'));
}

void RegisterInstalledHost(const std::wstring& version) {
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CLASSES_ROOT, kCurrentVersionKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                     nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;  // a registry that cannot be written leaves the host usable, only not found by its key
  }
  const std::wstring name = VersionedClassName(version);
  RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

void UnregisterInstalledHost() { RegDeleteKey(HKEY_CLASSES_ROOT, kCurrentVersionKey); }

}  // namespace PowerPoint::detail
