// Which program opens presentation files, and starting at logon, in the two
// places this machine keeps them: the registry (key for key as the Windows
// program keeps them, so what reads them there finds them) and the desktop's
// own records (a desktop entry, a MIME type for course packs and the default
// handler of each type and link scheme, through xdg-utils).
//
// Apply makes this program the opener of .ppt, .pptx, .zvpx and .odp files
// and of the program's two link schemes, remembering each handler it
// replaces on the desktop; restore gives .ppt and .pptx back (to the handler
// remembered, else the office suite's presentation program) and leaves the
// rest with this program. Registry errors are ignored, as a failed desktop
// tool is: neither changes what the teacher chose. UI thread.
#pragma once

#include <string>

#include "account/options/shell_integration.h"

inline constexpr wchar_t kProgId[] = L"Pavlet";
inline constexpr wchar_t kFeedProtocol[] = L"zezudovudiza";
inline constexpr wchar_t kDesktopEntryName[] = L"orvashow.desktop";

bool IsWindows8OrLater();
// True when the default value of the key under HKEY_CLASSES_ROOT names the running program.
bool IsRegisteredOpenCommand(const wchar_t* keyPath);
void RegisterFileType(const std::wstring& programPath, const std::wstring& iconValue, const std::wstring& progId,
                      const std::wstring& extension, const std::wstring& description);
void RegisterFeedProtocol(const std::wstring& programPath);
void ApplyOwnFileAssociations();
void RestorePowerPointAssociations();
// The Run key's value and the desktop's autostart entry, written or removed together.
bool SetStartAtLogon(bool start);

// The desktop side, called by the two operations above.
void ApplyDesktopAssociations(const std::wstring& programPath, const std::wstring& description);
void RestoreDesktopAssociations();
bool SetDesktopAutostart(const std::wstring& programPath, bool start);
// The Exec value that starts the program with the given field code (empty for none).
std::wstring DesktopExecValue(const std::wstring& programPath, const std::wstring& fieldCode);

class CShellIntegration : public IShellIntegration {
 public:
  void ApplyOwnFileAssociations() override { ::ApplyOwnFileAssociations(); }
  void RestorePowerPointAssociations() override { ::RestorePowerPointAssociations(); }
  bool SetStartAtLogon(bool start) override { return ::SetStartAtLogon(start); }
};

// Makes the options dialog reach this program's shell integration; start-up calls it once.
void InstallShellIntegration();
