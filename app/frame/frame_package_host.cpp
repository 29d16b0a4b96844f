/*
 * Carries the packaging driver's requests to the service slots, the desktop and the main window.
 * The window comes from a function asked at each post, because this object is built before the
 * frame has a window.
 */
#include "app/frame/frame_package_host.h"

#include "app/frame/routing/presentation_control.h"
#include "app/services/show_services.h"
#include "app/shell/pavlet_app.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/shell_execute.h"

void CFramePackageHost::OpenPresentation(const std::wstring& path) { PresentationControlSlot::Get().OpenPPT(path); }

void CFramePackageHost::CloseShade() { ShadeWindowSlot::Get().CloseShadeWindow(); }

// The desktop's opener shows a folder, not a file selected in it: the pack's folder is opened.
void CFramePackageHost::ShowPackInFolder(const std::wstring& packPath) {
  // A pack at /packs/a.zip gives /packs; a bare file name gives an empty folder, and nothing is
  // opened.
  const std::wstring folder = FromFsPath(ToFsPath(packPath).parent_path());
  if (folder.empty()) return;
  // ShellExecuteW reports success with a value above 32; anything up to 32 is an error code.
  if (reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOW)) <= 32) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PPTPackage cannot show the folder of %s", packPath.c_str());
  }
}

void CFramePackageHost::PostPackDoneClose() { PostMessage(m_mainWindow(), kPackDoneCloseMessage, 0, 0); }

std::wstring CFramePackageHost::OpenFilePath() const {
  const CPavletApp* application = CPavletApp::GetInstance();
  return application != nullptr ? application->GetOpenFilePath() : std::wstring();
}
