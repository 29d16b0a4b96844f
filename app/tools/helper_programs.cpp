#include "app/tools/helper_programs.h"

#include <vector>

#include "platform/win/command_line.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"
#include "platform/win/wait.h"

namespace {

constexpr WORD kHidden = 0;  // SW_HIDE

bool Start(const std::wstring& application, const std::wstring& commandLine, PROCESS_INFORMATION& started) {
  STARTUPINFO startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = kHidden;
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(L'\0');
  return CreateProcess(application.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &started) != FALSE;
}

void Close(PROCESS_INFORMATION& started) {
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
}

}  // namespace

DWORD RunHelperAndWait(const std::wstring& application, const std::wstring& commandLine) {
  PROCESS_INFORMATION started;
  if (!Start(application, commandLine, started)) {
    return kHelperNotStarted;
  }
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD exitCode = kHelperNotStarted;
  GetExitCodeProcess(started.hProcess, &exitCode);
  Close(started);
  return exitCode;
}

DWORD RunHelperAndWait(const std::wstring& application, const std::vector<std::wstring>& arguments) {
  // The line begins with a blank (an empty first argument) and is split back
  // into exactly these arguments by the process layer.
  std::wstring commandLine;
  for (const std::wstring& argument : arguments) commandLine += L' ' + orva::win::QuoteArgument(argument);
  return RunHelperAndWait(application, commandLine);
}

bool StartHelperProgram(const std::wstring& application, const std::wstring& commandLine, DWORD* processId) {
  PROCESS_INFORMATION started;
  if (!Start(application, commandLine, started)) {
    return false;
  }
  if (processId != nullptr) {
    *processId = started.dwProcessId;
  }
  Close(started);
  return true;
}

bool StartProgramNoArgs(const std::wstring& application) { return StartHelperProgram(application, std::wstring()); }
