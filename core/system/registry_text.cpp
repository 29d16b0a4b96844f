#include "core/system/registry_text.h"

#include <vector>

#include "platform/win/last_error.h"

bool SetRegistryText(HKEY key, const wchar_t* name, const std::wstring& value, DWORD type) {
  return RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool WriteRegistryKey(HKEY root, const std::wstring& path,
                      std::initializer_list<std::pair<const wchar_t*, std::wstring>> values) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path.c_str(), 0, KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY, &key) != ERROR_SUCCESS) {
    wchar_t keyClass[] = L"REG_SZ";
    if (RegCreateKeyEx(root, path.c_str(), 0, keyClass, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                       nullptr) != ERROR_SUCCESS) {
      return false;
    }
  }
  for (const auto& [name, value] : values) {
    SetRegistryText(key, name, value);
  }
  RegCloseKey(key);
  return true;
}

std::optional<std::wstring> ReadRegistryText(HKEY root, const std::wstring& path, const wchar_t* name,
                                             DWORD maxBytes, REGSAM access) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path.c_str(), 0, access, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::vector<wchar_t> buffer(maxBytes / sizeof(wchar_t) + 1, L'\0');
  DWORD type = REG_NONE;
  DWORD size = maxBytes;
  const LONG result = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  return std::wstring(buffer.data(), wcsnlen(buffer.data(), size / sizeof(wchar_t)));
}
