// How the program makes the desktop shell hand it what it opens: its URL
// protocols, the presentation file types and Open-With choices, the explorer
// folder, the program path for its sibling programs, the uninstall entry's
// version, and the explorer context-menu extension that starts uploads.
//
// Everything is written to the registry (file-backed, platform/win) and every
// registry failure is ignored: start-up goes on either way. The operations
// run on the UI thread during start-up, except RefreshContextMenuExtension,
// which runs on the upload-list thread and touches only its own files and
// the registration runs of regsvr32.
#pragma once

#include <string>

namespace orva {

// The class identifier of the program's explorer folder, the same on every machine.
inline constexpr wchar_t kNamespaceFolderClsid[] = L"{6A3C2E1B-8F4D-4B7A-9C21-5D0E7F3A1B42}";

// The full path of the running executable.
std::wstring GetRunningExecutablePath();
// "\"<executable>\" \"%1\"".
std::wstring FormatOpenCommand(const std::wstring& executablePath);

void RegisterFileType(const std::wstring& executablePath, const std::wstring& iconText, const std::wstring& progId,
                      const std::wstring& extension, const std::wstring& description);
void RegisterUrlProtocol(const std::wstring& name, const std::wstring& executablePath);
// 1 when the key's default value under the classes root equals the text
// (letter case aside), else 0.
int ReadClassesRootValue(const std::wstring& key, const std::wstring& expected);
// True when the key's default value under the classes root holds the running executable's path.
bool IsRegisteredOpenCommand(const std::wstring& key);

void RegisterUrlProtocols();
// Takes ".ppt", ".pptx" and ".zvpx" over, unless [Option] openMode is "Deckhost".
void RegisterPresentationOpeners();
// 1, or 0 when the extension's key cannot be made.
int RegisterOpenWith(const std::wstring& extension);
void RegisterNamespaceFolder();
void WriteProgramPathKey();
void WriteUninstallVersion();
// The installed office's major version, or -1.
int GetExcelMajorVersion();

void RefreshContextMenuExtension();
// 1 when the registration run was started.
int RegisterContextMenuExtension(const std::wstring& libraryPath);

}  // namespace orva
