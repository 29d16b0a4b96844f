#include "remote/processor/phone_log.h"
#include "remote/processor/calculator.h"

#include <mutex>

#include "app/settings/app_settings.h"
#include "core/text/program_paths.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"
#include "platform/win/screen.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kWindowWaits = 10;
constexpr DWORD kWindowWaitMs = 20;

// The process this program started last; 0 before any.
struct SStartedCalculator {
  std::mutex lock;
  DWORD processId = 0;
  HANDLE process = nullptr;
};

SStartedCalculator& Started() {
  static SStartedCalculator started;
  return started;
}

HWND FindCalculatorWindow() {
  HWND window = FindWindow(L"CalcFrame", nullptr);
  return window ? window : FindWindow(nullptr, L"计算器");
}

bool IsStartedHere(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  SStartedCalculator& started = Started();
  std::lock_guard lock(started.lock);
  return processId != 0 && processId == started.processId;
}

// A window parked off screen or collapsed cannot be brought back by moving it.
bool IsSaneRect(const RECT& rect) {
  const bool offScreen = rect.left >= -65536 && rect.left <= -1 && rect.top >= -65536 && rect.top <= -1 &&
                         rect.right >= -65536 && rect.right <= -1 && rect.bottom >= -65536 && rect.bottom <= -1;
  return rect.right - rect.left > 0 && rect.bottom - rect.top > 0 && rect.left != 0 && !offScreen;
}

void CentreOnPrimaryScreen(HWND window, const RECT& rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  SetWindowPos(window, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void EndStartedCalculator() {
  SStartedCalculator& started = Started();
  std::lock_guard lock(started.lock);
  if (started.process) {
    TerminateProcess(started.process, 0);
    CloseHandle(started.process);
  }
  started.process = nullptr;
  started.processId = 0;
}

bool StartCalculator() {
  const std::wstring folder = JoinPath(GetAppDirectory(), GetAppSettings()->ReadString(setting::kSystemFolder));
  std::wstring commandLine = L"\"" + JoinPath(folder, L"calc") + L"\"";
  STARTUPINFO startup{};
  PROCESS_INFORMATION info{};
  const BOOL created =
      CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info);
  PhoneLog(L"ExecCalculatorWithWin8Check, ShellExecute return, instance:%d", created ? int(info.dwProcessId) : 0);
  if (!created) {
    return false;
  }
  if (info.hThread) CloseHandle(info.hThread);
  SStartedCalculator& started = Started();
  std::lock_guard lock(started.lock);
  if (started.process) CloseHandle(started.process);
  started.process = info.hProcess;
  started.processId = info.dwProcessId;
  return true;
}

}  // namespace

bool ExecCalculatorWithWin8Check() {
  HWND window = FindCalculatorWindow();
  PhoneLog(L"ExecCalculatorWithWin8Check-1");
  if (window) {
    RECT rect{};
    // A window whose place cannot be read (another process's window the
    // display does not tell) is no sign of a dead calculator: it stays.
    if (!GetWindowRect(window, &rect)) {
      PhoneLog(L"ExecCalculatorWithWin8Check-2, the calculator's place is unknown, left as it is");
      return true;
    }
    PhoneLog(L"ExecCalculatorWithWin8Check-2, rcCalc(%d, %d, %d, %d)", int(rect.left), int(rect.top),
            int(rect.right), int(rect.bottom));
    if (IsSaneRect(rect)) {
      CentreOnPrimaryScreen(window, rect);
      return true;
    }
    if (IsStartedHere(window)) {
      EndStartedCalculator();
      PhoneLog(L"ExecCalculatorWithWin8Check, Kill calc process");
    }
  }
  if (!StartCalculator()) {
    return false;
  }
  for (int wait = 0; wait < kWindowWaits && !(FindWindow(L"CalcFrame", nullptr) && FindWindow(nullptr, L"计算器"));
       ++wait) {
    Sleep(kWindowWaitMs);
  }
  PhoneLog(L"ExecCalculatorWithWin8Check-4, shellexecute calc hwnd:%x", 0);
  return true;
}

bool KillCalculator() {
  HWND window = FindCalculatorWindow();
  PhoneLog(L"KillCalculator, hwnd:%x", unsigned(reinterpret_cast<uintptr_t>(window)));
  if (!window) {
    return false;
  }
  if (!IsStartedHere(window)) {
    PhoneLog(L"KillCalculator, the calculator was not started here, left open");
    return false;
  }
  return PostMessage(window, WM_CLOSE, 0, 0) != FALSE;
}
