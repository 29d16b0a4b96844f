#include "platform/win/process.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cwctype>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/win/command_line.h"
#include "platform/win/file.h"
#include "platform/win/handle_table.h"
#include "platform/win/kernel_object.h"
#include "platform/win/native_path.h"
#include "platform/win/utf8.h"

extern char** environ;

namespace orva::win {

namespace {

const HANDLE kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

// A process descriptor names one process for good, so a reused id never
// makes us signal or watch the wrong one.
int OpenProcessDescriptor(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

bool KillByDescriptor(int pidfd) { return ::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0) == 0; }

// How one process ended, learnt once and shared by every handle to it and by
// the reaper. For our own children the look for the end reaps them, under
// the lock, so whoever looks first keeps the status for the others: a child
// reaped by the reaper still gives its handles the code it ended with.
class CProcessEnd {
 public:
  CProcessEnd(pid_t pid, int pidfd, bool child) : m_pid(pid), m_pidfd(pidfd), m_child(child) {}
  ~CProcessEnd() { close(m_pidfd); }
  CProcessEnd(const CProcessEnd&) = delete;
  CProcessEnd& operator=(const CProcessEnd&) = delete;

  pid_t Pid() const { return m_pid; }
  int Descriptor() const { return m_pidfd; }

  // The status once it has ended, else nothing.
  std::optional<DWORD> Status() {
    std::lock_guard lock(m_lock);
    if (!m_status) Look();
    return m_status;
  }

 private:
  // The descriptor is asked first: a child that ended between a look for its
  // status and this question would otherwise count as ended with code 0.
  void Look() {
    pollfd ended{m_pidfd, POLLIN, 0};
    if (poll(&ended, 1, 0) <= 0) {
      return;
    }
    if (m_child) {
      siginfo_t info{};
      if (waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG) == 0 && info.si_pid == m_pid) {
        m_status = info.si_code == CLD_EXITED ? static_cast<DWORD>(info.si_status)
                                              : static_cast<DWORD>(128 + info.si_status);
        return;
      }
    }
    // Not ours, or reaped by code that started it some other way: the code is not known here.
    m_status = 0;
  }

  const pid_t m_pid;
  const int m_pidfd;
  const bool m_child;
  std::mutex m_lock;
  std::optional<DWORD> m_status;
};

// Reaps every child we start as soon as it ends, whether or not a handle to
// it is still open, so that a child kept for later (a player ended at the
// next page) never lingers as a zombie. One thread watches them all from the
// first start; the process's exit stops and joins it, and a child still
// running then is reaped by the system once this process is gone.
class CChildReaper {
 public:
  static void Watch(std::shared_ptr<CProcessEnd> end) {
    static CChildReaper reaper;
    if (!m_gone.load()) reaper.Add(std::move(end));
  }

  ~CChildReaper() {
    m_gone = true;
    std::thread watcher;
    {
      std::lock_guard lock(m_lock);
      m_stopping = true;
      watcher = std::move(m_watcher);
    }
    Wake();
    if (watcher.joinable()) watcher.join();
    m_children.clear();
    close(m_wake);
  }

 private:
  CChildReaper() : m_wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

  void Add(std::shared_ptr<CProcessEnd> end) {
    std::lock_guard lock(m_lock);
    if (m_stopping) return;
    m_children.push_back(std::move(end));
    if (!m_watcher.joinable()) m_watcher = std::thread([this] { WatchAll(); });
    Wake();
  }

  void Wake() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(m_wake, &one, sizeof one);
  }

  void WatchAll() {
    std::unique_lock lock(m_lock);
    while (!m_stopping) {
      std::vector<pollfd> watched{{m_wake, POLLIN, 0}};
      for (const auto& child : m_children) watched.push_back({child->Descriptor(), POLLIN, 0});
      lock.unlock();
      poll(watched.data(), watched.size(), -1);
      uint64_t wakes = 0;
      [[maybe_unused]] const ssize_t got = ::read(m_wake, &wakes, sizeof wakes);
      lock.lock();
      std::erase_if(m_children, [](const auto& child) { return child->Status().has_value(); });
    }
  }

  // Set once the reaper has gone at exit: a child started after that is left to the system.
  static inline std::atomic<bool> m_gone{false};
  const int m_wake;
  std::mutex m_lock;  // everything below
  bool m_stopping = false;
  std::vector<std::shared_ptr<CProcessEnd>> m_children;
  std::thread m_watcher;
};

class CProcess : public CWaitableObject {
 public:
  explicit CProcess(std::shared_ptr<CProcessEnd> end) : m_end(std::move(end)) {}

  pid_t Pid() const { return m_end->Pid(); }

  std::optional<DWORD> ExitCode() {
    std::lock_guard lock(m_lock);
    const std::optional<DWORD> status = m_end->Status();
    if (!status) return std::nullopt;
    return m_terminateCode.value_or(*status);
  }

  bool Terminate(UINT exitCode) {
    std::lock_guard lock(m_lock);
    if (m_end->Status() || !KillByDescriptor(m_end->Descriptor())) {
      return false;
    }
    m_terminateCode = exitCode;
    return true;
  }

  Taken TryTake(uint32_t) override { return IsSignaled(0) ? Taken::Yes : Taken::No; }
  bool IsSignaled(uint32_t) override { return ExitCode().has_value(); }
  std::atomic<uint32_t>& ChangeWord() override { return m_change; }
  bool ChangesFromOutside() const override { return true; }
  bool NeedsPolling() const override { return true; }

 private:
  const std::shared_ptr<CProcessEnd> m_end;
  std::mutex m_lock;
  std::optional<DWORD> m_terminateCode;
  std::atomic<uint32_t> m_change{0};
};

// The main thread of a started process: it ends when the process does.
class CProcessThread : public CWaitableObject {
 public:
  explicit CProcessThread(std::shared_ptr<CProcess> process) : m_process(std::move(process)) {}
  Taken TryTake(uint32_t token) override { return m_process->TryTake(token); }
  bool IsSignaled(uint32_t token) override { return m_process->IsSignaled(token); }
  std::atomic<uint32_t>& ChangeWord() override { return m_process->ChangeWord(); }
  bool ChangesFromOutside() const override { return true; }
  bool NeedsPolling() const override { return true; }

 private:
  std::shared_ptr<CProcess> m_process;
};

// Our children by process id, so that OpenProcess on one of them shares what
// the creator learns (its exit code) instead of guessing.
class CChildren {
 public:
  static CChildren& GetInstance() {
    static CChildren children;
    return children;
  }
  void Add(const std::shared_ptr<CProcess>& process) {
    std::lock_guard lock(m_lock);
    std::erase_if(m_byPid, [](const auto& entry) { return entry.second.expired(); });
    m_byPid[process->Pid()] = process;
  }
  std::shared_ptr<CProcess> Find(pid_t pid) {
    std::lock_guard lock(m_lock);
    auto found = m_byPid.find(pid);
    return found == m_byPid.end() ? nullptr : found->second.lock();
  }

 private:
  std::mutex m_lock;
  std::map<pid_t, std::weak_ptr<CProcess>> m_byPid;
};

std::wstring Folded(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

bool EndsWithExe(const std::filesystem::path& file) { return Folded(file.extension().wstring()) == L".exe"; }

std::wstring BareProgramName(const std::filesystem::path& file) {
  return Folded((EndsWithExe(file) ? file.stem() : file.filename()).wstring());
}

// The program's own folder, then PATH. Never the current folder: a program
// planted in a document's or download's folder must not run for a bare name.
std::vector<std::filesystem::path> SearchFolders() {
  std::vector<std::filesystem::path> folders{ExecutableFolder()};
  const char* path = std::getenv("PATH");
  std::string entries = path ? path : "";
  for (size_t start = 0; start <= entries.size();) {
    size_t end = std::min(entries.find(':', start), entries.size());
    if (end > start) {
      folders.emplace_back(entries.substr(start, end - start));
    }
    start = end + 1;
  }
  return folders;
}

// A name with a folder is taken as written; a bare one, named as the
// application or first on the command line alike, is searched for.
std::optional<std::filesystem::path> FindProgram(const std::wstring& name) {
  std::filesystem::path written = NativePath(name);
  std::vector<std::filesystem::path> places;
  if (written.has_parent_path()) {
    places.push_back(written);
  } else {
    for (const auto& folder : SearchFolders()) {
      places.push_back(folder / written);
    }
  }
  for (const auto& place : places) {
    std::vector<std::filesystem::path> spellings{place};
    if (EndsWithExe(place)) {
      spellings.push_back(std::filesystem::path(place).replace_extension());
    }
    for (const auto& spelling : spellings) {
      auto found = FindFileIgnoringCase(spelling);
      if (found && access(found->c_str(), X_OK) == 0) {
        return found;
      }
    }
  }
  return std::nullopt;
}

struct LaunchPlan {
  std::filesystem::path program;
  std::vector<std::string> argv;
};

std::optional<LaunchPlan> PlanLaunch(const wchar_t* applicationName, const wchar_t* commandLine) {
  std::vector<std::wstring> arguments;
  if (commandLine && *commandLine) {
    arguments = SplitCommandLine(commandLine);
  }
  bool named = applicationName && *applicationName;
  if (!named && arguments.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  auto program = FindProgram(named ? applicationName : arguments[0]);
  if (!program) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return std::nullopt;
  }
  bool firstNamesProgram = !arguments.empty() && (!named || arguments[0].empty() ||
                                                  BareProgramName(NativePath(arguments[0])) ==
                                                      BareProgramName(*program));
  if (firstNamesProgram) {
    arguments.erase(arguments.begin());
  }
  LaunchPlan plan{*program, {program->string()}};
  for (const auto& argument : arguments) {
    plan.argv.push_back(ToUtf8(argument));
  }
  return plan;
}

DWORD ErrorForSpawn(int error) {
  switch (error) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOEXEC:
      return ERROR_BAD_EXE_FORMAT;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

// The files for standard input, output and error, held until the child has its
// copies; null keeps the parent's stream.
using StandardStreams = std::array<std::shared_ptr<CFileObject>, 3>;

std::optional<StandardStreams> StreamsOf(const STARTUPINFO* startupInfo) {
  StandardStreams streams;
  if (startupInfo == nullptr || (startupInfo->dwFlags & STARTF_USESTDHANDLES) == 0) {
    return streams;
  }
  const HANDLE handles[] = {startupInfo->hStdInput, startupInfo->hStdOutput, startupInfo->hStdError};
  for (size_t index = 0; index < streams.size(); ++index) {
    if (handles[index] == nullptr || handles[index] == INVALID_HANDLE_VALUE) continue;
    streams[index] = FindFile(handles[index]);
    if (!streams[index]) {
      SetLastError(ERROR_INVALID_HANDLE);
      return std::nullopt;
    }
  }
  return streams;
}

std::optional<pid_t> Spawn(const LaunchPlan& plan, const std::optional<std::filesystem::path>& folder,
                           const StandardStreams& streams) {
  std::vector<char*> argv;
  for (const auto& argument : plan.argv) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (folder) {
    posix_spawn_file_actions_addchdir_np(&actions, folder->c_str());
  }
  // Copies made in the child lose close-on-exec; the ends themselves stay closed there.
  for (int target = 0; target < static_cast<int>(streams.size()); ++target) {
    if (streams[target]) posix_spawn_file_actions_adddup2(&actions, streams[target]->Descriptor(), target);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The child starts clean: no blocked signals, no inherited ignored ones.
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  int error = posix_spawn(&pid, plan.program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    SetLastError(ErrorForSpawn(error));
    return std::nullopt;
  }
  return pid;
}

std::shared_ptr<CProcess> FindProcess(HANDLE handle) { return CHandleTable::GetInstance().FindAs<CProcess>(handle); }

}  // namespace

}  // namespace orva::win

BOOL CreateProcess(const wchar_t* applicationName, wchar_t* commandLine, SECURITY_ATTRIBUTES*, SECURITY_ATTRIBUTES*,
                   BOOL, DWORD, void* environment, const wchar_t* currentDirectory, STARTUPINFO* startupInfo,
                   PROCESS_INFORMATION* processInformation) {
  using namespace orva::win;
  if (environment) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  const auto streams = StreamsOf(startupInfo);
  if (!streams) {
    return FALSE;
  }
  // The program first: one that is not installed says so, whatever folder it was to run in.
  auto plan = PlanLaunch(applicationName, commandLine);
  if (!plan) {
    return FALSE;
  }
  std::optional<std::filesystem::path> folder;
  if (currentDirectory && *currentDirectory) {
    folder = NativePath(currentDirectory);
    std::error_code error;
    if (!std::filesystem::is_directory(*folder, error)) {
      SetLastError(ERROR_DIRECTORY);
      return FALSE;
    }
  }
  auto pid = Spawn(*plan, folder, *streams);
  if (!pid) {
    return FALSE;
  }
  auto end = std::make_shared<CProcessEnd>(*pid, OpenProcessDescriptor(*pid), true);
  CChildReaper::Watch(end);
  auto process = std::make_shared<CProcess>(end);
  CChildren::GetInstance().Add(process);
  PROCESS_INFORMATION started;
  started.dwProcessId = static_cast<DWORD>(*pid);
  started.dwThreadId = static_cast<DWORD>(*pid);  // the main thread's id is the process id
  started.hThread = CHandleTable::GetInstance().Add(std::make_shared<CProcessThread>(process));
  started.hProcess = CHandleTable::GetInstance().Add(process);
  if (processInformation) {
    *processInformation = started;
  } else {
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
  return TRUE;
}

HANDLE OpenProcess(DWORD, BOOL, DWORD processId) {
  using namespace orva::win;
  auto pid = static_cast<pid_t>(processId);
  auto child = CChildren::GetInstance().Find(pid);
  // An ended child is reaped, so ask before looking the id up: it keeps its
  // id only until the system gives it to a new process, and a live process
  // under that id is the new one.
  bool childEnded = child && child->IsSignaled(0);
  int pidfd = processId == 0 ? -1 : OpenProcessDescriptor(pid);
  if (child && (pidfd < 0 || !childEnded)) {
    if (pidfd >= 0) {
      close(pidfd);
    }
    return CHandleTable::GetInstance().Add(child);
  }
  if (pidfd < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CHandleTable::GetInstance().Add(
      std::make_shared<CProcess>(std::make_shared<CProcessEnd>(pid, pidfd, false)));
}

HANDLE GetCurrentProcess() { return orva::win::kCurrentProcess; }

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
  if (process == orva::win::kCurrentProcess && exitCode) {
    *exitCode = STILL_ACTIVE;
    return TRUE;
  }
  auto object = orva::win::FindProcess(process);
  if (!object || !exitCode) {
    if (object) {
      SetLastError(ERROR_INVALID_PARAMETER);
    }
    return FALSE;
  }
  *exitCode = object->ExitCode().value_or(STILL_ACTIVE);
  return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  if (process == orva::win::kCurrentProcess) {
    _exit(static_cast<int>(exitCode));
  }
  auto object = orva::win::FindProcess(process);
  if (!object) {
    return FALSE;
  }
  if (!object->Terminate(exitCode)) {
    SetLastError(ERROR_ACCESS_DENIED);  // it has already ended
    return FALSE;
  }
  return TRUE;
}

DWORD GetProcessId(HANDLE process) {
  if (process == orva::win::kCurrentProcess) {
    return static_cast<DWORD>(getpid());
  }
  auto object = orva::win::FindProcess(process);
  return object ? static_cast<DWORD>(object->Pid()) : 0;
}
