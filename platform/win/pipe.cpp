#include "platform/win/pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <mutex>

#include "platform/win/file.h"
#include "platform/win/handle_table.h"
#include "platform/win/last_error.h"

BOOL CreatePipe(HANDLE* readPipe, HANDLE* writePipe, SECURITY_ATTRIBUTES*, DWORD) {
  using namespace orva::win;
  if (readPipe == nullptr || writePipe == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A write to a pipe nobody reads must fail as it does on Windows, not end the program.
  static std::once_flag brokenPipesFail;
  std::call_once(brokenPipesFail, [] { std::signal(SIGPIPE, SIG_IGN); });
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  *readPipe = CHandleTable::GetInstance().Add(std::make_shared<CFileObject>(ends[0], false));
  *writePipe = CHandleTable::GetInstance().Add(std::make_shared<CFileObject>(ends[1], true));
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
