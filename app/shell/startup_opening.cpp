#include "app/shell/startup_opening.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/shell/crash_dump_filter.h"
#include "app/shell/debug_print.h"
#include "app/shell/instance_forwarding.h"
#include "app/shell/update_result_word.h"
#include "core/log/log.h"
#include "core/process/process_lookup.h"
#include "core/text/program_paths.h"
#include "platform/mfc/command_line_info.h"
#include "platform/win/command_line.h"
#include "platform/win/handle_table.h"
#include "platform/win/last_error.h"
#include "platform/win/mutex.h"
#include "platform/win/native_path.h"
#include "platform/win/utf8.h"

namespace {

constexpr int kCopyLimit = 2;
// A copy that asked for its restart is still closing the office and its helpers when the updater starts us.
constexpr auto kReplacedCopyEndBound = std::chrono::seconds(30);
constexpr auto kReplacedCopyPoll = std::chrono::milliseconds(100);
constexpr wchar_t kTooManyCopies[] = L"Orvashow is already running twice on this desktop; close a copy first.";

void Log(const wchar_t* text) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s", text); }

// Copies are known by this program's executable name ("Orvashow" as installed).
std::wstring ProgramName() { return FromFsPath(orva::win::ExecutablePath().filename()); }

// The presentation the command line names, when it is there.
std::wstring NamedPresentation(const std::vector<std::wstring>& arguments) {
  CCommandLineInfo info;
  info.ParseArguments(arguments);
  const std::wstring named = info.m_strFileName.GetString();
  std::error_code ignored;
  return !named.empty() && std::filesystem::exists(ToFsPath(named), ignored) ? named : std::wstring();
}

// The mutex once the copy holding it has ended, within the bound; null when it still runs.
HANDLE TakeMutexOnceReleased() {
  const auto deadline = std::chrono::steady_clock::now() + kReplacedCopyEndBound;
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kReplacedCopyPoll);
    HANDLE mutex = CreateMutex(nullptr, TRUE, kInstanceMutexName);
    if (mutex == nullptr) return nullptr;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return mutex;
    CloseHandle(mutex);
  }
  return nullptr;
}

}  // namespace

CStartupOpening::~CStartupOpening() {
  if (m_mutex != nullptr) CloseHandle(m_mutex);
}

CStartupOpening::Outcome CStartupOpening::Open(const std::vector<std::wstring>& arguments) {
  InitLogs();
  RouteDebugOutputToLog();
  Log(L" -- InitInstance -- ");
  const std::wstring programName = ProgramName();
  if (CountProcessesOfThisLogin(programName) > kCopyLimit) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"InitInstance -- refused: %s", kTooManyCopies);
    std::fprintf(stderr, "%s\n", orva::win::ToUtf8(kTooManyCopies).c_str());
    return Outcome::Refused;
  }
  orva::InstallCrashDumpFilter();
  m_gate.Enter(programName);
  m_commandLine = GetCommandLine();
  m_mutex = CreateMutex(nullptr, TRUE, kInstanceMutexName);
  if (m_mutex == nullptr) return Outcome::Failed;
  if (GetLastError() != ERROR_ALREADY_EXISTS) return Outcome::RunningCopy;
  if (StartedToReplaceRunningCopy(m_commandLine)) {
    Log(L"InitInstance -- waiting for the copy this start replaces to end");
    // Our own open handle would keep the mutex in being after its holder ended.
    CloseHandle(m_mutex);
    m_mutex = TakeMutexOnceReleased();
    if (m_mutex != nullptr) return Outcome::RunningCopy;
  }
  std::wstring openFilePath = NamedPresentation(arguments);
  ForwardToRunningInstance(openFilePath, m_mutex, m_commandLine);
  m_mutex = nullptr;
  return Outcome::Forwarded;
}

HANDLE CStartupOpening::TakeInstanceMutex() {
  HANDLE mutex = m_mutex;
  m_mutex = nullptr;
  return mutex;
}
