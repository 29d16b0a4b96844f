#include "app/shell/file_associations.h"

#include <cwctype>
#include <iterator>

#include "account/options/option_texts.h"
#include "platform/win/dynamic_library.h"
#include "platform/win/last_error.h"
#include "platform/win/registry.h"
#include "platform/win/version_info.h"

namespace {

constexpr wchar_t kFileExtsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kRunValue[] = L"pavlet";
constexpr wchar_t kOwnUserChoice[] = L"Applications\\Pavlet";
constexpr wchar_t kOwnApplicationCommandKey[] = L"Software\\Classes\\Applications\\Pavlet\\shell\\open\\command";
constexpr const wchar_t* kOwnExtensions[] = {L".ppt", L".pptx", L".zvpx", L".odp"};

// The two extensions PowerPoint takes back, with its ProgIDs, in the order they are handled.
struct SPowerPointType {
  const wchar_t* extension;
  const wchar_t* progId;
};
constexpr SPowerPointType kPowerPointTypes[] = {{L".pptx", L"PowerPoint.Show.12"}, {L".ppt", L"PowerPoint.Show.8"}};

std::wstring ProgramPath() {
  wchar_t path[260] = {};
  GetModuleFileName(nullptr, path, 260);
  return path;
}

std::wstring OpenCommand(const std::wstring& programPath) { return L"\"" + programPath + L"\" \"%1\""; }

bool SameNoCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  }
  return true;
}

// A key opened for reading and writing, created when it cannot be opened.
class CKey {
 public:
  CKey(HKEY root, const std::wstring& path, bool create = true) {
    if (RegOpenKeyEx(root, path.c_str(), 0, KEY_READ | KEY_SET_VALUE, &m_key) == ERROR_SUCCESS) return;
    m_key = nullptr;
    if (create) RegCreateKeyEx(root, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_SET_VALUE, nullptr, &m_key, nullptr);
  }
  ~CKey() {
    if (m_key) RegCloseKey(m_key);
  }
  CKey(const CKey&) = delete;
  CKey& operator=(const CKey&) = delete;
  bool IsOpen() const { return m_key != nullptr; }
  // False when the value is missing, not text or unreadable.
  bool Read(const wchar_t* name, std::wstring& value) const {
    wchar_t buffer[260] = {};
    DWORD size = sizeof(buffer) - sizeof(wchar_t);
    DWORD type = 0;
    if (!m_key || RegQueryValueEx(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ) {
      return false;
    }
    value = buffer;
    return true;
  }
  void Write(const wchar_t* name, const std::wstring& value) {
    if (!m_key) return;
    RegSetValueEx(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
  void Delete(const wchar_t* name) {
    if (m_key) RegDeleteValue(m_key, name);
  }

 private:
  HKEY m_key = nullptr;
};

bool DefaultEquals(HKEY root, const std::wstring& path, const std::wstring& expected) {
  CKey key(root, path, false);
  std::wstring value;
  return key.Read(nullptr, value) && !value.empty() && SameNoCase(value, expected);
}

void SetDefault(HKEY root, const std::wstring& path, const std::wstring& value) { CKey(root, path).Write(nullptr, value); }

// Explorer's per-user choice: its three keys go, then the choice is written afresh.
void SetUserChoice(const std::wstring& extension, const std::wstring& progId) {
  const std::wstring base = kFileExtsKey + extension;
  for (const wchar_t* stale : {L"\\OpenWithList", L"\\OpenWithProgids", L"\\UserChoice"}) {
    SHDeleteKey(HKEY_CURRENT_USER, (base + stale).c_str());
  }
  CKey choice(HKEY_CURRENT_USER, base + L"\\UserChoice");
  std::wstring current;
  if (choice.Read(L"Progid", current) && !current.empty() && SameNoCase(current, progId)) return;
  choice.Write(L"Progid", progId);
}

}  // namespace

bool IsWindows8OrLater() {
  OSVERSIONINFOW info;
  if (!GetVersionEx(&info) || info.dwPlatformId != VER_PLATFORM_WIN32_NT) return false;
  // Windows 8 is 6.2: a later major version counts whatever its minor, an earlier one never.
  return info.dwMajorVersion > 6 || (info.dwMajorVersion == 6 && info.dwMinorVersion >= 2);
}

bool IsRegisteredOpenCommand(const wchar_t* keyPath) {
  CKey key(HKEY_CLASSES_ROOT, keyPath, false);
  std::wstring value;
  if (!key.IsOpen() || !key.Read(nullptr, value)) return false;
  return value.find(ProgramPath()) != std::wstring::npos;
}

void RegisterFileType(const std::wstring& programPath, const std::wstring& iconValue, const std::wstring& progId,
                      const std::wstring& extension, const std::wstring& description) {
  CKey extensionKey(HKEY_CLASSES_ROOT, extension);
  if (IsWindows8OrLater()) extensionKey.Write(nullptr, progId);
  SetDefault(HKEY_CLASSES_ROOT, progId, description);
  SetDefault(HKEY_CLASSES_ROOT, progId + L"\\DefaultIcon", iconValue);
  SetDefault(HKEY_CLASSES_ROOT, progId + L"\\Shell", L"Open");
  SetDefault(HKEY_CLASSES_ROOT, progId + L"\\Shell\\Open\\Command", OpenCommand(programPath));
}

void RegisterFeedProtocol(const std::wstring& programPath) {
  CKey(HKEY_CLASSES_ROOT, kFeedProtocol).Write(L"URL Protocol", L"");
  SetDefault(HKEY_CLASSES_ROOT, std::wstring(kFeedProtocol) + L"\\Shell", L"Open");
  SetDefault(HKEY_CLASSES_ROOT, std::wstring(kFeedProtocol) + L"\\Shell\\Open\\Command", OpenCommand(programPath));
}

void ApplyOwnFileAssociations() {
  const std::wstring program = ProgramPath();
  const std::wstring icon = program + L",0";
  const std::wstring description = OptionText(kTextFileTypeDescription);
  for (const wchar_t* extension : kOwnExtensions) {
    if (!DefaultEquals(HKEY_CLASSES_ROOT, extension, kProgId)) {
      RegisterFileType(program, icon, kProgId, extension, description);
    }
  }
  if (!IsWindows8OrLater()) {
    for (auto it = std::rbegin(kPowerPointTypes); it != std::rend(kPowerPointTypes); ++it) {
      CKey key(HKEY_CLASSES_ROOT, it->extension, false);
      std::wstring current;
      if (key.Read(nullptr, current)) key.Write(nullptr, it->progId);
    }
  }
  if (!IsRegisteredOpenCommand(L"Pavlet\\Shell\\Open\\Command")) {
    RegisterFileType(program, icon, kProgId, kProgId, description);
  }
  if (CKey progId(HKEY_CLASSES_ROOT, kProgId, false); progId.IsOpen()) progId.Write(L"URL Protocol", L"");
  if (!IsRegisteredOpenCommand(L"zezudovudiza\\Shell\\Open\\Command")) RegisterFeedProtocol(program);
  if (!DefaultEquals(HKEY_CURRENT_USER, kOwnApplicationCommandKey, OpenCommand(program))) {
    SetDefault(HKEY_CURRENT_USER, kOwnApplicationCommandKey, OpenCommand(program));
  }
  for (const SPowerPointType& type : kPowerPointTypes) SetUserChoice(type.extension, kOwnUserChoice);
  ApplyDesktopAssociations(program, description);
}

void RestorePowerPointAssociations() {
  for (const SPowerPointType& type : kPowerPointTypes) SetDefault(HKEY_CLASSES_ROOT, type.extension, type.progId);
  for (const SPowerPointType& type : kPowerPointTypes) SetUserChoice(type.extension, type.progId);
  RestoreDesktopAssociations();
}

bool SetStartAtLogon(bool start) {
  const std::wstring program = ProgramPath();
  CKey run(HKEY_CURRENT_USER, kRunKey);
  start ? run.Write(kRunValue, program) : run.Delete(kRunValue);
  return SetDesktopAutostart(program, start);
}

void InstallShellIntegration() {
  static CShellIntegration integration;
  SetShellIntegration(&integration);
}
