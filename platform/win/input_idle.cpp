#include "platform/win/input_idle.h"

#include <chrono>
#include <thread>

#include "platform/win/last_error.h"
#include "platform/win/process.h"
#include "platform/win/window.h"

namespace {

struct SWindowSearch {
  DWORD processId = 0;
  bool found = false;
};

BOOL FindWindowOfProcess(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<SWindowSearch*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  search->found = owner == search->processId;
  return search->found ? FALSE : TRUE;
}

bool HasTopLevelWindow(DWORD processId) {
  SWindowSearch search{processId};
  EnumWindows(&FindWindowOfProcess, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

DWORD WaitForInputIdle(HANDLE process, DWORD milliseconds) {
  const DWORD processId = GetProcessId(process);
  if (processId == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // Another process's window shows only in the shared list, which tells no one
  // when it changes: look again every few milliseconds.
  for (;;) {
    if (HasTopLevelWindow(processId)) return 0;
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    if (milliseconds != INFINITE && std::chrono::steady_clock::now() >= deadline) return WAIT_TIMEOUT;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
