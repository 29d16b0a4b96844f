#include "ppt/com/host_program.h"

#include "core/log/log.h"
#include "core/process/command_line_builder.h"
#include "core/text/program_paths.h"

namespace {

constexpr int kQuotingHost = 3;
constexpr wchar_t kHostProgram[] = L"POWERPNT";

}  // namespace

std::wstring QuotePathForHost(const std::wstring& path, int officeVersionType) {
  return officeVersionType >= kQuotingHost ? L"\"" + path + L"\"" : path;
}

bool StartHostProgram(const std::wstring& installFolder, const std::wstring& document) {
  const std::wstring folder = installFolder.empty() ? ProgramPath(L"bin") : installFolder;
  const std::wstring program = JoinPath(folder, kHostProgram);
  const bool started = StartProgram(program, {document});
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Open by the host program %s: %d", document.c_str(),
           started ? 1 : 0);
  return started;
}
