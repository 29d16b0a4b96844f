// Opening a local file with the program the desktop gives its kind, as a
// teacher's double click would. The default does it for real
// (app/tools/open_file_with_shell.h); tests install a recorder. UI thread only.
#pragma once

#include <string>

#include "app/services/service_slot.h"

class IShellOpener {
 public:
  virtual ~IShellOpener() = default;
  // True when the desktop took the file.
  virtual bool OpenFile(const std::wstring& path) = 0;
};

namespace shell_opener {

struct SDesktopShellOpener : IShellOpener, SWorkingDefault {
  bool OpenFile(const std::wstring& path) override;
};

}  // namespace shell_opener

using ShellOpenerSlot = TServiceSlot<IShellOpener, shell_opener::SDesktopShellOpener>;

// The cards' and handlers' way to open a file: through the installed opener.
bool OpenFileWithShell(const std::wstring& path);
