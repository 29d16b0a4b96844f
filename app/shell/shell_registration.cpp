#include "app/shell/shell_registration.h"

#include <ctime>
#include <cwchar>
#include <vector>

#include "app/settings/app_settings.h"
#include "core/files/file_helpers.h"
#include "core/hash/crc32.h"
#include "core/system/registry_text.h"
#include "core/text/program_paths.h"
#include "core/text/wide_format.h"
#include "platform/dui/language.h"
#include "platform/win/clock.h"
#include "platform/win/debug_output.h"
#include "platform/win/dynamic_library.h"
#include "platform/win/file_move.h"
#include "platform/win/handle_table.h"
#include "platform/win/last_error.h"
#include "platform/win/messages.h"
#include "platform/win/process.h"

namespace orva {
namespace {

constexpr wchar_t kProgId[] = L"Pavlet";
constexpr wchar_t kUrlProtocolValue[] = L"URL Protocol";
constexpr wchar_t kApplicationCommandKey[] = L"Software\\Classes\\Applications\\Pavlet\\shell\\open\\command";
constexpr wchar_t kFileExtsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";
constexpr wchar_t kApplicationProgId[] = L"Applications\\Pavlet";
constexpr wchar_t kNamespaceRoot[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MyComputer\\NameSpace\\";
constexpr wchar_t kUninstallRoot[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr wchar_t kDeckhostMode[] = L"Deckhost";
constexpr const wchar_t* kOwnedExtensions[] = {L".ppt", L".pptx", L".zvpx"};
constexpr const wchar_t* kChoiceExtensions[] = {L".pptx", L".ppt", L".zvpx"};
constexpr DWORD kContextMenuUnregisterPauseMs = 1000;

constexpr int kFileTypeDescription = 126001;
constexpr int kProgramTitle = 127005;
constexpr int kNamespaceName = 139005;
constexpr int kNamespaceTip = 139006;
constexpr int kNamespaceAuthors = 139007;

// The registry reads of the Parts give sizes in bytes of 2-byte characters.
constexpr DWORD WindowsBytes(DWORD bytes) { return bytes / 2 * sizeof(wchar_t); }

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

std::wstring DefaultIcon(const std::wstring& executablePath) { return executablePath + L",0"; }

bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b) { return wcscasecmp(a.c_str(), b.c_str()) == 0; }

HKEY OpenKey(HKEY root, const std::wstring& path, REGSAM access = KEY_READ | KEY_SET_VALUE) {
  HKEY key = nullptr;
  return RegOpenKeyEx(root, path.c_str(), 0, access, &key) == ERROR_SUCCESS ? key : nullptr;
}

HKEY CreateKey(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  wchar_t keyClass[] = L"REG_SZ";
  return RegCreateKeyEx(root, path.c_str(), 0, keyClass, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) == ERROR_SUCCESS
             ? key
             : nullptr;
}

void SetDefaultValue(HKEY root, const std::wstring& path, const std::wstring& value) {
  WriteRegistryKey(root, path, {{nullptr, value}});
}

void RegisterPavletFileType(const std::wstring& extension) {
  const std::wstring executable = GetRunningExecutablePath();
  RegisterFileType(executable, DefaultIcon(executable), kProgId, extension, Text(kFileTypeDescription));
}

void RegisterPavletUnlessOpening() {
  if (!IsRegisteredOpenCommand(std::wstring(kProgId) + L"\\Shell\\Open\\Command")) {
    RegisterPavletFileType(kProgId);
  }
}

// The per-user command of the program's application entry.
void WriteApplicationCommand() {
  const std::wstring command = FormatOpenCommand(GetRunningExecutablePath());
  HKEY key = OpenKey(HKEY_CURRENT_USER, kApplicationCommandKey);
  if (!key) {
    SetDefaultValue(HKEY_CURRENT_USER, kApplicationCommandKey, command);
    return;
  }
  std::optional<std::wstring> current =
      ReadRegistryText(HKEY_CURRENT_USER, kApplicationCommandKey, nullptr, WindowsBytes(260));
  if (!current || current->empty() || !EqualsIgnoringCase(*current, command)) {
    SetRegistryText(key, nullptr, command);
  }
  RegCloseKey(key);
}

// The user's own choice of opener for the extension, made the program's
// application entry; the lists of other openers are dropped.
void WriteUserChoice(const std::wstring& extension, bool caseSensitive) {
  const std::wstring base = kFileExtsKey + extension + L"\\";
  for (const wchar_t* list : {L"OpenWithList", L"OpenWithProgids", L"UserChoice"}) {
    RegDeleteKey(HKEY_CURRENT_USER, (base + list).c_str());
  }
  const std::wstring choicePath = base + L"UserChoice";
  HKEY key = OpenKey(HKEY_CURRENT_USER, choicePath);
  if (!key) key = CreateKey(HKEY_CURRENT_USER, choicePath);
  if (!key) return;
  std::optional<std::wstring> current =
      ReadRegistryText(HKEY_CURRENT_USER, choicePath, L"Progid", WindowsBytes(260));
  const bool same = current && !current->empty() &&
                    (caseSensitive ? *current == kApplicationProgId : EqualsIgnoringCase(*current, kApplicationProgId));
  if (!same) {
    SetRegistryText(key, L"Progid", kApplicationProgId);
  }
  RegCloseKey(key);
}

void WriteNewDocumentEntry() {
  const int version = GetExcelMajorVersion();
  OutputDebugStringW(FormatWide(L"My:本机office版本号：%d", version).c_str());
  const std::wstring entry = FormatWide(L"%s\\Pavlet\\ShellNew", version == 12 ? L".ppt" : L".pptx");
  SHDeleteKey(HKEY_CLASSES_ROOT, entry.c_str());
  HKEY key = CreateKey(HKEY_CLASSES_ROOT, entry);
  if (!key || !SetRegistryText(key, L"NullFile", L"")) {
    OutputDebugStringW(L"设置键值失败");
  }
  if (key) RegCloseKey(key);
  SetDefaultValue(HKEY_CLASSES_ROOT, std::wstring(kProgId) + L"\\Shell\\New\\command",
                  FormatOpenCommand(GetRunningExecutablePath()));
}

struct SContextMenuNames {
  const wchar_t* base;
  const wchar_t* library;
  const wchar_t* workingCopy;
};
// The extension is built for the system's own word size: the 64-bit one on a 64-bit system.
constexpr SContextMenuNames kContextMenuNames[] = {
    {L"Menuvex", L"Menuvex.dll", L"Menuvex_used.dll"},
    {L"Menuvex64", L"Menuvex64.dll", L"Menuvex64_used.dll"},
};
constexpr const SContextMenuNames& kNativeContextMenu = kContextMenuNames[sizeof(void*) == 8 ? 1 : 0];

std::wstring LocalTimeStamp() {
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  return FormatWide(L"%4d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour, local.tm_min, local.tm_sec);
}

// regsvr32 with its switches and the quoted library, hidden and not waited for.
bool StartRegsvr32(const std::wstring& switches, const std::wstring& libraryPath) {
  std::wstring commandLine = L"regsvr32.exe " + switches + L"\"" + libraryPath + L"\"";
  STARTUPINFO startup{};
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  if (!CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

std::wstring GetRunningExecutablePath() {
  std::vector<wchar_t> buffer(4096);
  DWORD length = GetModuleFileName(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  return std::wstring(buffer.data(), length);
}

std::wstring FormatOpenCommand(const std::wstring& executablePath) {
  return FormatWide(L"\"%s\" \"%%1\"", executablePath.c_str());
}

void RegisterFileType(const std::wstring& executablePath, const std::wstring& iconText, const std::wstring& progId,
                      const std::wstring& extension, const std::wstring& description) {
  // The extension names the type on every system this program runs on.
  SetDefaultValue(HKEY_CLASSES_ROOT, extension, progId);
  SetDefaultValue(HKEY_CLASSES_ROOT, progId, description);
  SetDefaultValue(HKEY_CLASSES_ROOT, progId + L"\\DefaultIcon", iconText);
  SetDefaultValue(HKEY_CLASSES_ROOT, progId + L"\\Shell", L"Open");
  SetDefaultValue(HKEY_CLASSES_ROOT, progId + L"\\Shell\\Open\\Command", FormatOpenCommand(executablePath));
}

void RegisterUrlProtocol(const std::wstring& name, const std::wstring& executablePath) {
  WriteRegistryKey(HKEY_CLASSES_ROOT, name, {{kUrlProtocolValue, L""}});
  SetDefaultValue(HKEY_CLASSES_ROOT, name + L"\\Shell", L"Open");
  SetDefaultValue(HKEY_CLASSES_ROOT, name + L"\\Shell\\Open\\Command", FormatOpenCommand(executablePath));
}

int ReadClassesRootValue(const std::wstring& key, const std::wstring& expected) {
  std::optional<std::wstring> value = ReadRegistryText(HKEY_CLASSES_ROOT, key, nullptr, WindowsBytes(520));
  return value && EqualsIgnoringCase(*value, expected) ? 1 : 0;
}

bool IsRegisteredOpenCommand(const std::wstring& key) {
  std::optional<std::wstring> value = ReadRegistryText(HKEY_CLASSES_ROOT, key, nullptr, WindowsBytes(520));
  return value && value->find(GetRunningExecutablePath()) != std::wstring::npos;
}

void RegisterUrlProtocols() {
  RegisterPavletUnlessOpening();
  if (HKEY key = OpenKey(HKEY_CLASSES_ROOT, kProgId)) {
    SetRegistryText(key, kUrlProtocolValue, L"");
    RegCloseKey(key);
  }
  const std::wstring executable = GetRunningExecutablePath();
  for (const wchar_t* protocol : {L"zezudovudiza", L"Outlook.URL.feed"}) {
    if (!IsRegisteredOpenCommand(std::wstring(protocol) + L"\\Shell\\Open\\Command")) {
      RegisterUrlProtocol(protocol, executable);
    }
  }
}

void RegisterPresentationOpeners() {
  if (GetAppSettings()->ReadString(setting::kOpenMode) == kDeckhostMode) {
    return;
  }
  for (const wchar_t* extension : kOwnedExtensions) {
    if (!ReadClassesRootValue(extension, kProgId)) {
      RegisterPavletFileType(extension);
    }
  }
  WriteNewDocumentEntry();
  RegisterPavletUnlessOpening();
  WriteApplicationCommand();
  for (const wchar_t* extension : kChoiceExtensions) {
    WriteUserChoice(extension, false);
  }
}

int RegisterOpenWith(const std::wstring& extension) {
  HKEY key = CreateKey(HKEY_CLASSES_ROOT, extension);
  if (!key) {
    return 0;
  }
  SetRegistryText(key, nullptr, kProgId);
  RegCloseKey(key);
  WriteApplicationCommand();
  WriteUserChoice(extension, true);
  return 1;
}

void RegisterNamespaceFolder() {
  const std::wstring clsid = std::wstring(L"CLSID\\") + kNamespaceFolderClsid;
  const std::wstring target = JoinPath(GetAppDirectory(), L"Orvashow");
  WriteRegistryKey(HKEY_CLASSES_ROOT, clsid,
                   {{nullptr, Text(kNamespaceName)},
                    {L"InfoTip", Text(kNamespaceTip)},
                    {L"LocalizedString", Text(kNamespaceName)},
                    {L"System.ItemAuthors", Text(kNamespaceAuthors)},
                    {L"TileInfo", L"prop:System.ItemAuthors"}});
  if (HKEY icon = CreateKey(HKEY_CLASSES_ROOT, clsid + L"\\DefaultIcon")) {
    SetRegistryText(icon, nullptr, target + L", 0", REG_EXPAND_SZ);
    RegCloseKey(icon);
  }
  for (const wchar_t* stale : {L"\\InprocServer32", L"\\Instance\\InitPropertyBag", L"\\Instance"}) {
    RegDeleteKey(HKEY_CLASSES_ROOT, (clsid + stale).c_str());
  }
  SetDefaultValue(HKEY_CLASSES_ROOT, clsid + L"\\Shell\\Open\\Command", target);
  if (HKEY folder = CreateKey(HKEY_CLASSES_ROOT, clsid + L"\\ShellFolder")) {
    const DWORD attributes = 0;
    RegSetValueEx(folder, L"Attributes", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&attributes),
                  sizeof attributes);
    for (const wchar_t* value : {L"PinToNameSpaceTree", L"QueryForOverlay", L"wantsFORPARSING"}) {
      RegDeleteValue(folder, value);
    }
    RegCloseKey(folder);
  }
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    if (HKEY key = CreateKey(root, kNamespaceRoot + std::wstring(kNamespaceFolderClsid))) {
      RegCloseKey(key);
    }
  }
}

void WriteProgramPathKey() {
  WriteRegistryKey(HKEY_CURRENT_USER, L"Software\\Brevanta\\Orvashow",
                   {{L"Path", GetRunningExecutablePath()}, {L"valname", L"Orvashow"}});
}

void WriteUninstallVersion() {
  HKEY key = OpenKey(HKEY_LOCAL_MACHINE, kUninstallRoot + Text(kProgramTitle));
  if (!key) {
    return;
  }
  SetRegistryText(key, L"DisplayVersion", GetAppSettings()->GetVersionString());
  RegCloseKey(key);
}

int GetExcelMajorVersion() {
  constexpr wchar_t kCurVer[] = L"Excel.Application\\CurVer";
  const struct {
    const wchar_t* key;
    const wchar_t* failure;
  } steps[] = {{L"Excel.Application", L"Could not get CLSID from ProgID, Make sure ProgID is correct."},
               {kCurVer, L"Excel is registered, but no local server can be found!"}};
  for (const auto& step : steps) {
    HKEY key = OpenKey(HKEY_CLASSES_ROOT, step.key, KEY_ALL_ACCESS);
    if (!key) {
      OutputDebugStringW(step.failure);
      return -1;
    }
    RegCloseKey(key);
  }
  std::optional<std::wstring> current =
      ReadRegistryText(HKEY_CLASSES_ROOT, kCurVer, nullptr, WindowsBytes(500), KEY_ALL_ACCESS);
  const size_t dot = current ? current->rfind(L'.') : std::wstring::npos;
  if (dot == std::wstring::npos) {
    return -1;
  }
  const wchar_t* digits = current->c_str() + dot + 1;
  wchar_t* end = nullptr;
  const long version = wcstol(digits, &end, 10);
  return end == digits ? -1 : static_cast<int>(version);
}

void RefreshContextMenuExtension() {
  const std::wstring temp = ProgramPath(L"bin\\Qelmenu\\temp");
  if (IsDirectoryPath(temp)) {
    DeleteFolder(temp);
  }
  const std::wstring library = ProgramPath(L"bin\\Qelmenu", kNativeContextMenu.library);
  const std::wstring workingCopy = ProgramPath(L"bin\\Qelmenu", kNativeContextMenu.workingCopy);
  if (FileExists(workingCopy) && TryGetFileCrc32(workingCopy) != TryGetFileCrc32(library)) {
    CreateDirectoryTree(temp);
    const std::wstring aside = JoinPath(temp, kNativeContextMenu.base + LocalTimeStamp() + L".dll");
    MoveFile(workingCopy.c_str(), aside.c_str());
  }
  CopyFileTo(library, workingCopy, false);
  if (!RegisterContextMenuExtension(workingCopy)) {
    OutputDebugStringW(L"My:右键菜单注册失败");
  }
}

int RegisterContextMenuExtension(const std::wstring& libraryPath) {
  if (!FileExists(libraryPath) || IsDirectoryPath(libraryPath)) {
    return 0;
  }
  if (StartRegsvr32(L"/s -u ", libraryPath)) {
    OutputDebugStringW(L"My:解除注册右键菜单成功");
  }
  Sleep(kContextMenuUnregisterPauseMs);
  if (!StartRegsvr32(L"/s ", libraryPath)) {
    return 0;
  }
  OutputDebugStringW(L"My:注册右键菜单成功");
  return 1;
}

}  // namespace orva
