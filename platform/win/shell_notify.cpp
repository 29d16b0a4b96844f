/*
 * Rebuilds the association caches by running one tool after another and waiting for each.
 * SHChangeNotify walks the tool table, skips entries without a source folder and hands the rest to
 * RunCacheTool, which returns its error rather than setting it. The last failure in table order
 * becomes the caller's last error.
 */
#include "platform/win/shell_notify.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/command_line.h"
#include "platform/win/handle_table.h"
#include "platform/win/last_error.h"
#include "platform/win/process.h"
#include "platform/win/utf8.h"
#include "platform/win/wait.h"

namespace {

namespace fs = std::filesystem;

// Applies to each tool separately, so two stuck tools can hold the caller for about 20 s.
constexpr DWORD kToolTimeoutMs = 10000;

struct SCacheTool {
  const wchar_t* program;
  const char* folder;  // below the user's data folder
  const char* source;  // below that folder: what the cache is built from
};

constexpr SCacheTool kAssociationCaches[] = {
    {L"update-desktop-database", "applications", "."},
    {L"update-mime-database", "mime", "packages"},
};

fs::path UserDataFolder() {
  // A relative XDG_DATA_HOME counts as unset, and the folder below HOME is used instead.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return data;
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : "/") / ".local" / "share";
}

// The last error a failed run leaves; ERROR_SUCCESS when the tool did its work.
DWORD RunCacheTool(const std::wstring& program, const fs::path& folder) {
  std::wstring line = orva::win::JoinCommandLine(program, {orva::win::FromUtf8(folder.string())});
  STARTUPINFO startup;
  PROCESS_INFORMATION started;
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                     &started)) {
    return ERROR_FILE_NOT_FOUND;
  }
  // Starts as a failure, so a run that times out reports ERROR_GEN_FAILURE although its exit code
  // is not read.
  DWORD exitCode = 1;
  if (WaitForSingleObject(started.hProcess, kToolTimeoutMs) == WAIT_OBJECT_0) {
    GetExitCodeProcess(started.hProcess, &exitCode);
  } else {
    TerminateProcess(started.hProcess, 1);
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return exitCode == 0 ? ERROR_SUCCESS : ERROR_GEN_FAILURE;
}

}  // namespace

void SHChangeNotify(LONG eventId, UINT, const void*, const void*) {
  if (eventId != SHCNE_ASSOCCHANGED) return;
  DWORD outcome = ERROR_SUCCESS;
  for (const SCacheTool& tool : kAssociationCaches) {
    const fs::path folder = UserDataFolder() / tool.folder;
    std::error_code error;
    if (!fs::is_directory(folder / tool.source, error)) continue;
    // One tool missing still lets the other rebuild its cache.
    if (const DWORD result = RunCacheTool(tool.program, folder); result != ERROR_SUCCESS) outcome = result;
  }
  // Set after the loop because the calls inside it may change the last error themselves.
  SetLastError(outcome);
}
