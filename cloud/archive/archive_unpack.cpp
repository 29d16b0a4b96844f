#include "cloud/archive/archive_unpack.h"

#include <filesystem>
#include <system_error>

#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
#include "platform/win/command_line.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"
#include "platform/win/wait.h"

namespace {

// The helper's exit code, or a failure when it could not start or overran the limit.
bool RunHelper(const std::wstring& archivePath, const std::wstring& packageFolder, uint32_t limitMs) {
  std::wstring commandLine = L" pptunzip " + orva::win::QuoteArgument(archivePath) + L" " +
                             orva::win::QuoteArgument(packageFolder);
  const std::wstring tool = GetUnzipToolPath();
  STARTUPINFO startup;
  PROCESS_INFORMATION started;
  if (!CreateProcess(tool.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                     &startup, &started)) {
    return false;
  }
  DWORD exitCode = 1;
  if (WaitForSingleObject(started.hProcess, limitMs) == WAIT_OBJECT_0) {
    GetExitCodeProcess(started.hProcess, &exitCode);
  } else {
    TerminateProcess(started.hProcess, 1);
    WaitForSingleObject(started.hProcess, INFINITE);
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return exitCode == 0;
}

}  // namespace

std::wstring ArchivePackageFolder(const std::wstring& archivePath, const std::wstring& guid) {
  const std::wstring folder = GetFolderOfPath(archivePath);
  return folder.empty() ? guid + L".pkg" : JoinPath(folder, guid + L".pkg");
}

bool UnpackArchive(const std::wstring& archivePath, const std::wstring& packageFolder, uint32_t limitMs) {
  std::error_code ignored;
  const bool existed = std::filesystem::exists(ToFsPath(packageFolder), ignored);
  if (RunHelper(archivePath, packageFolder, limitMs)) {
    return true;
  }
  if (!existed) {
    std::filesystem::remove_all(ToFsPath(packageFolder), ignored);
  }
  return false;
}
