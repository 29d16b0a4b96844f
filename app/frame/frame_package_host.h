// What the packaging driver asks of the frame: an unpacked presentation is
// opened through the presentation control (which closes the current one and
// opens it on the host's control worker), the loading shade is taken away, a
// pack is shown in its folder by the desktop's opener, message 10030 goes to
// the main window, and the open file is the application object's. The
// close-after-pack flag belongs to the control command dispatcher, which does
// not set it here, so a finished pack leaves the presentation open.
// UI thread.
#pragma once

#include "cloud/package/pack_dialogs.h"
#include "platform/win/win_types.h"

// Posted to the main window when a pack run ends while the flag is set.
inline constexpr UINT kPackDoneCloseMessage = 10030;

class CFramePackageHost : public IPackageHost {
 public:
  using MainWindowSource = HWND (*)();
  explicit CFramePackageHost(MainWindowSource mainWindow) : m_mainWindow(mainWindow) {}

  void OpenPresentation(const std::wstring& path) override;
  void CloseShade() override;
  void ShowPackInFolder(const std::wstring& packPath) override;
  bool CloseAfterPack() const override { return false; }
  void PostPackDoneClose() override;
  std::wstring OpenFilePath() const override;

 private:
  MainWindowSource m_mainWindow;
};
