#include "ppt/controller/activex_registration.h"

#include <sys/utsname.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "app/tools/video_player_helper.h"
#include "core/process/process_lookup.h"
#include "core/system/system_information.h"
#include "core/text/program_paths.h"
#include "platform/win/clock.h"
#include "platform/win/handle_table.h"
#include "platform/win/messages.h"
#include "platform/win/native_path.h"
#include "platform/win/process.h"
#include "ppt/controller/ppt_controller.h"

std::atomic<bool> g_bPowerPoint64{false};

namespace {

constexpr DWORD kHostLookupDelayMs = 100;

// The machine itself, not this build: a 64-bit processor runs either bitness of the host.
bool IsNativeMachine64Bit() {
  utsname name{};
  if (uname(&name) != 0) return false;
  return std::strcmp(name.machine, "x86_64") == 0 || std::strcmp(name.machine, "ia64") == 0;
}

bool FileExistsAt(const std::wstring& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(orva::win::NativePath(path), error);
}

}  // namespace

void DecidePowerPoint64(CPPTController* controller) {
  if (!IsNativeMachine64Bit()) {
    g_bPowerPoint64 = false;
    return;
  }
  std::wstring path = controller ? controller->GetPowerPointExePath() : L"";
  if (path.empty()) {
    Sleep(kHostLookupDelayMs);
    GetProcessImagePath(L"POWERPNT.EXE", path);
  }
  g_bPowerPoint64 = !path.empty() && IsImage64Bit(orva::win::NativePath(path).string());
}

bool RegisterControlFile(const std::wstring& file) {
  if (!FileExistsAt(file)) return false;
  std::wstring commandLine = L"regsvr32.exe \"" + file + L"\" /s";
  std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
  writable.push_back(L'\0');
  STARTUPINFO startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started;
  if (!CreateProcess(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    return false;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

void RegisterCefActiveX(CPPTController* controller) {
  DecidePowerPoint64(controller);
  RegisterControlFile(GetLessoriaDirectory() + (g_bPowerPoint64 ? L"\\qzcef64.ocx" : L"\\qzcef.ocx"));
  RegisterVideoActiveX(nullptr);
  // Started ahead, so the first video a show asks for finds its window.
  CVideoPlayerHelper().Start();
}

int RegisterVideoActiveX(CPPTController* detectWith) {
  if (detectWith) DecidePowerPoint64(detectWith);
  RegisterControlFile(GetPanovueDirectory() +
                      (g_bPowerPoint64 ? L"\\win64\\vlc-lib\\DIRavireRU.dll" : L"\\vlc-lib\\DIRavireRU.dll"));
  return 1;
}
