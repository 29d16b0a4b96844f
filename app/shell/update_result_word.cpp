#include "app/shell/update_result_word.h"

#include <vector>

#include "platform/win/command_line.h"

std::wstring ReadUpdateResultWord(const std::wstring& commandLine) {
  const std::vector<std::wstring> items = orva::win::SplitCommandLine(commandLine);
  return items.size() == 3 ? items[2] : std::wstring();
}

bool StartedToReplaceRunningCopy(const std::wstring& commandLine) {
  const std::wstring word = ReadUpdateResultWord(commandLine);
  return word == L"restart" || word == L"success";
}
