/*
 * Starts the player as a child process and keeps what StartProgram reported for it in one atomic,
 * so that the next accepted call can end that player first. The Windows version test beside it
 * shares no state with the launcher.
 */
#include "classroom/toolbar/animated_image_player.h"

#include <atomic>

#include "core/log/log.h"
#include "core/process/command_line_builder.h"
#include "core/process/process_lookup.h"
#include "core/text/program_paths.h"
#include "platform/win/version_info.h"

namespace {

// Zero means there is no player to end.
std::atomic<unsigned> g_startedPlayer{0};

}  // namespace

bool IsWindowsVersionAtLeast(int minor) {
  OSVERSIONINFOEXW asked;
  asked.dwMajorVersion = 6;
  asked.dwMinorVersion = static_cast<DWORD>(minor);
  asked.wServicePackMajor = 0;
  unsigned long long conditions = VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL);
  conditions = VerSetConditionMask(conditions, VER_MINORVERSION, VER_GREATER_EQUAL);
  conditions = VerSetConditionMask(conditions, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
  return VerifyVersionInfoW(&asked, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, conditions) != FALSE;
}

bool RunAnimatedImagePlayer(const std::wstring& argument) {
  if (argument != L"4" && argument != L"5" && argument != L"6") {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"RunAnimatedImagePlayer, argument refused");
    return false;
  }
  // The exchange takes the value and clears it in one step, so two calls can't both end the same
  // player. If the start below fails, the old player is already gone and zero stays stored.
  if (const unsigned previous = g_startedPlayer.exchange(0)) KillChildProcess(previous);
  unsigned started = 0;
  if (!StartProgram(ProgramPath(L"bin\\Loopvue.exe"), {argument}, &started, nullptr, ProgramPath(L"bin"))) return false;
  g_startedPlayer = started;
  return true;
}
