#include "app/shell/startup_gate.h"

#include <chrono>
#include <set>
#include <thread>

#include "core/log/log.h"
#include "core/process/process_lookup.h"
#include "platform/win/handle_table.h"
#include "platform/win/last_error.h"
#include "platform/win/process.h"
#include "platform/win/thread_identity.h"
#include "platform/win/toolhelp.h"
#include "platform/win/wait.h"
#include "platform/win/waitable_timer.h"
#include "platform/win/window.h"

namespace {

constexpr wchar_t kMainWindowClass[] = L"Orvashow";
constexpr auto kPauseAfterEnding = std::chrono::milliseconds(1000);

BOOL CollectMainWindowOwner(HWND window, LPARAM owners) {
  wchar_t className[64] = {};
  ::GetClassName(window, className, 64);
  if (std::wstring(className) == kMainWindowClass) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    reinterpret_cast<std::set<DWORD>*>(owners)->insert(process);
  }
  return TRUE;
}

}  // namespace

int EndCopiesStillStarting(const std::wstring& programName) {
  std::set<DWORD> running;
  ::EnumWindows(&CollectMainWindowOwner, reinterpret_cast<LPARAM>(&running));
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  int ended = 0;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    const DWORD id = entry.th32ProcessID;
    if (id == GetCurrentProcessId() || running.count(id) || !ProcessNameMatches(entry.szExeFile, programName)) continue;
    if (!IsProcessOfThisLogin(id)) continue;
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id);
    if (process == nullptr) continue;
    if (TerminateProcess(process, 0)) ++ended;
    CloseHandle(process);
  }
  CloseHandle(snapshot);
  return ended;
}

void CStartupGate::Enter(const std::wstring& programName, DWORD waitMs) {
  m_timer = CreateWaitableTimer(nullptr, FALSE, kStartupTimerName);
  if (m_timer == nullptr || GetLastError() != ERROR_ALREADY_EXISTS) return;
  if (WaitForSingleObject(m_timer, waitMs) == WAIT_OBJECT_0) return;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"InitInstance -- CreateWaitableTimer -- KILL Orvashow ");
  EndCopiesStillStarting(programName);
  std::this_thread::sleep_for(kPauseAfterEnding);
}

void CStartupGate::Release() {
  if (m_timer == nullptr) return;
  LARGE_INTEGER now{};
  if (SetWaitableTimer(m_timer, &now, 0, nullptr, nullptr, FALSE)) CancelWaitableTimer(m_timer);
  CloseHandle(m_timer);
  m_timer = nullptr;
}
