#include "core/process/command_line_builder.h"

#include "platform/win/command_line.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"

std::wstring QuoteCommandLineArgument(const std::wstring& argument) { return orva::win::QuoteArgument(argument); }

std::wstring BuildCommandLine(const std::vector<std::wstring>& arguments) {
  std::wstring line;
  for (const std::wstring& argument : arguments) {
    if (!line.empty()) {
      line += L' ';
    }
    line += QuoteCommandLineArgument(argument);
  }
  return line;
}

bool StartProgram(const std::wstring& program, const std::vector<std::wstring>& arguments, unsigned* processId,
                  HANDLE* processHandle, const std::wstring& workingFolder) {
  std::vector<std::wstring> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::wstring line = BuildCommandLine(words);
  STARTUPINFO startup;
  PROCESS_INFORMATION started;
  if (!CreateProcess(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup,
                     &started)) {
    return false;
  }
  CloseHandle(started.hThread);
  if (processId != nullptr) {
    *processId = started.dwProcessId;
  }
  if (processHandle != nullptr) {
    *processHandle = started.hProcess;
  } else {
    CloseHandle(started.hProcess);
  }
  return true;
}
