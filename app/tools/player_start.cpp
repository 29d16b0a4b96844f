/*
 * Assembles what a player is started with and starts it, turning the outcome into a process id or
 * 0. The lab player runs in its own bin folder.
 */
#include "app/tools/player_start.h"

#include "app/tools/missing_program_notice.h"
#include "core/process/command_line_builder.h"
#include "core/text/lab_start_text.h"
#include "core/text/program_paths.h"
#include "platform/win/last_error.h"

std::wstring ProgramBinFolder(const wchar_t* name) {
  return ProgramPath(std::wstring(L"bin\\") + name) + kPathSeparator;
}

SPlayerStart LabStart(const std::wstring& labPath, bool teacher) {
  const std::wstring folder = ProgramBinFolder(L"Beakron");
  return {folder + L"Beakron.exe", {LabStartText(labPath, teacher)}, folder};
}

unsigned StartPlayer(const SPlayerStart& start) {
  unsigned processId = 0;
  if (StartProgram(start.program, start.arguments, &processId, nullptr, start.workingFolder)) return processId;
  // The error code is read straight after the failed start, before another call can replace it.
  // Other failures return 0 without a notice.
  if (GetLastError() == ERROR_FILE_NOT_FOUND) TellProgramMissing(start.program);
  return 0;
}
