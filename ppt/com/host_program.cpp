#include "ppt/com/host_program.h"

#include "core/log/log.h"
#include "core/process/command_line_builder.h"
#include "core/text/program_paths.h"
#include "platform/win/messages.h"
#include "platform/win/shell_execute.h"

namespace {

constexpr int kQuotingHost = 3;
constexpr wchar_t kHostProgram[] = L"POWERPNT";
constexpr intptr_t kShellStarted = 32;

}  // namespace

std::wstring QuotePathForHost(const std::wstring& path, int officeVersionType) {
  return officeVersionType >= kQuotingHost ? L"\"" + path + L"\"" : path;
}

bool StartHostProgram(const std::wstring& installFolder, const std::wstring& document) {
  const std::wstring folder = installFolder.empty() ? ProgramPath(L"bin") : installFolder;
  const std::wstring program = JoinPath(folder, kHostProgram);
  // The document as exactly one argument, whatever blanks or quotes its path holds.
  const HINSTANCE result = ShellExecuteW(nullptr, L"", program.c_str(), QuoteCommandLineArgument(document).c_str(),
                                         nullptr, SW_SHOWNORMAL);
  const bool started = reinterpret_cast<intptr_t>(result) > kShellStarted;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Open by the host program %s: %d", document.c_str(),
           started ? 1 : 0);
  return started;
}
