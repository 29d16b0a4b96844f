#include "core/sibling/window_helpers.h"

#include <chrono>
#include <thread>

#include "core/files/file_helpers.h"
#include "core/files/profile_file.h"
#include "core/process/command_line_builder.h"
#include "core/process/process_lookup.h"
#include "core/text/program_paths.h"
#include "platform/win/messages.h"
#include "platform/win/thread_identity.h"
#include "platform/win/window.h"
#include "platform/win/window_access.h"
#include "platform/win/window_placement.h"

namespace {

HWND BrowserControl() {
  HWND window = FindWindow(kBrowserControlClass, nullptr);
  return IsWindow(window) ? window : nullptr;
}

void PostToBrowserControl(std::initializer_list<UINT> messages) {
  if (HWND window = BrowserControl()) {
    for (UINT message : messages) {
      PostMessage(window, message, 0, 0);
    }
  }
}

UINT LanguageMessage() {
  CProfileFile config(ProgramPath(L"Setting\\Config.ini"));
  return kBrowserLanguageMessageBase + static_cast<UINT>(config.GetInt(L"Option", L"LanguageItem", 0));
}

}  // namespace

void NotifyBrowserControlOnShowBegin() { PostToBrowserControl({kBrowserShowBeginMessage, LanguageMessage()}); }

void NotifyBrowserControlOnSlide() { PostToBrowserControl({kBrowserSlideMessage, LanguageMessage()}); }

void NotifyBrowserControlFromPlugin() { PostToBrowserControl({kBrowserPluginMessage}); }

unsigned RefocusBrowserWindowsThread(void*) {
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  PostToBrowserControl({kBrowserRefocusMessage});
  if (HWND offscreen = FindWindow(L"ZvCefOSRWindowsClass", nullptr)) {
    SetForegroundWindow(offscreen);
  } else if (HWND instruments = FindWindow(L"CScreenInstrumentUI", nullptr)) {
    SetForegroundWindow(instruments);
    SetFocus(instruments);
  }
  return 0;
}

bool IsBrowserPopupVisible() {
  HWND control = BrowserControl();
  HWND popup = control ? reinterpret_cast<HWND>(GetWindowLongPtr(control, GWL_USERDATA)) : nullptr;
  return popup != nullptr && IsWindow(popup) && IsWindowVisible(popup);
}

void RaiseCoverWindowsTopmost() {
  for (const wchar_t* windowClass : {L"CoverScreenDlg", L"CommonCef"}) {
    if (HWND window = FindWindow(windowClass, nullptr)) {
      SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
  }
}

void ForceForegroundWindow(HWND window) {
  if (GetFocus() == window) {
    return;
  }
  const DWORD self = GetCurrentThreadId();
  const DWORD owner = GetWindowThreadProcessId(window, nullptr);
  AttachThreadInput(self, owner, TRUE);
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(window);
  AttachThreadInput(self, owner, FALSE);
}

bool StartLoopvuePlayer(const std::wstring& argument) {
  KillProcessByName(L"Loopvue.exe", true);
  return StartProgram(ProgramPath(L"bin\\Loopvue.exe"), {argument}, nullptr, nullptr, ProgramPath(L"bin"));
}

bool IsPinnedToTaskbar(const std::wstring& programPath) { return FileExists(programPath); }

bool LockToWin7TaskBar(const std::wstring&) { return false; }

bool UnpinFromStartMenu(const std::wstring&) { return false; }
