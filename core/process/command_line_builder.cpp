#include "core/process/command_line_builder.h"

#include "platform/win/handle_table.h"
#include "platform/win/process.h"

std::wstring QuoteCommandLineArgument(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count only before a quote: there they are doubled, and the quote escaped.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');  // before the closing quote
  quoted += L'"';
  return quoted;
}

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
