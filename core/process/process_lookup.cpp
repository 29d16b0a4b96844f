#include "core/process/process_lookup.h"

#include <dirent.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "core/files/atomic_file.h"
#include "core/process/command_line_builder.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/win/handle_table.h"
#include "platform/win/process.h"
#include "platform/win/thread_identity.h"
#include "platform/win/toolhelp.h"
#include "platform/win/wait.h"
#include "platform/win/window.h"

namespace {

constexpr DWORD kThumbnailWaitMs = 3000;
constexpr wchar_t kBrowserWindowClass[] = L"ZvCefOSRWindowsClass";

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

std::wstring WithoutExe(std::wstring name) {
  if (name.size() > 4 && name.compare(name.size() - 4, 4, L".exe") == 0) {
    name.resize(name.size() - 4);
  }
  return name;
}

// Calls visit for each process of a fresh snapshot until it returns false.
void ForEachProcess(const std::function<bool(const PROCESSENTRY32&)>& visit) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    return;
  }
  PROCESSENTRY32 entry;
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more && visit(entry); more = Process32Next(snapshot, &entry)) {
  }
  CloseHandle(snapshot);
}

bool EndProcess(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, processId);
  if (process == nullptr) {
    return false;
  }
  bool ended = TerminateProcess(process, 0) != FALSE;
  CloseHandle(process);
  return ended;
}

int KillMatching(const std::wstring& name, bool all, DWORD sparedProcessId) {
  EnableDebugPrivilege();
  int ended = 0;
  const DWORD self = GetCurrentProcessId();
  ForEachProcess([&](const PROCESSENTRY32& entry) {
    if (entry.th32ProcessID == self || entry.th32ProcessID == sparedProcessId ||
        !ProcessNameMatches(entry.szExeFile, name) || !IsProcessOfThisLogin(entry.th32ProcessID)) {
      return true;
    }
    ended += EndProcess(entry.th32ProcessID) ? 1 : 0;
    return all;
  });
  return ended;
}

std::string ProcFile(DWORD processId, const char* name) {
  return "/proc/" + std::to_string(processId) + "/" + name;
}

}  // namespace

// A process may end while its record is read; the stream readers of the
// standard library throw then, so the record is read by plain reads.
std::string ReadProcessRecord(DWORD processId, const char* name) {
  std::string text;
  return ReadWholeFile(Utf8ToWide(ProcFile(processId, name)), text) ? text : std::string();
}

namespace {

std::optional<uid_t> RealUserOf(DWORD processId) {
  std::ifstream status(ProcFile(processId, "status"));
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Uid:", 0) != 0) continue;
    std::istringstream fields(line.substr(4));
    uid_t real = 0;
    if (fields >> real) return real;
  }
  return std::nullopt;
}

// What chooses the runtime folder of a process started with this
// environment, in the window layer's order: the program's own folder
// variable when set, else the login's runtime folder (empty when unset: the
// same fallback folder then serves every such process of the user).
std::string RuntimeFolderChoice(const char* programFolder, const char* loginFolder) {
  if (programFolder != nullptr && *programFolder != '\0') return std::string("program:") + programFolder;
  return std::string("login:") + (loginFolder != nullptr ? loginFolder : "");
}

std::optional<std::string> RuntimeFolderOf(DWORD processId) {
  std::string environment;
  if (!ReadWholeFile(Utf8ToWide(ProcFile(processId, "environ")), environment)) return std::nullopt;
  std::optional<std::string> program;
  std::optional<std::string> login;
  for (size_t start = 0; start < environment.size();) {
    const size_t end = std::min(environment.find('\0', start), environment.size());
    const std::string_view entry(environment.data() + start, end - start);
    for (auto [key, value] : {std::pair{std::string_view("ORVASHOW_RUNTIME_DIR="), &program},
                              std::pair{std::string_view("XDG_RUNTIME_DIR="), &login}}) {
      if (entry.substr(0, key.size()) == key) *value = std::string(entry.substr(key.size()));
    }
    start = end + 1;
  }
  return RuntimeFolderChoice(program ? program->c_str() : nullptr, login ? login->c_str() : nullptr);
}

}  // namespace

bool IsProcessOfThisLogin(DWORD processId) {
  const std::optional<uid_t> user = RealUserOf(processId);
  if (!user || *user != getuid()) return false;
  const std::optional<std::string> folder = RuntimeFolderOf(processId);
  return folder && *folder == RuntimeFolderChoice(std::getenv("ORVASHOW_RUNTIME_DIR"), std::getenv("XDG_RUNTIME_DIR"));
}

namespace {

// The file name of a process's executable, empty when its link cannot be read
// (a kernel thread, an ended process, another user's).
std::wstring ExecutableFileOf(DWORD processId) {
  char target[PATH_MAX];
  const ssize_t length = readlink(ProcFile(processId, "exe").c_str(), target, sizeof target);
  if (length <= 0 || length == static_cast<ssize_t>(sizeof target)) return L"";
  std::string_view path(target, static_cast<size_t>(length));
  constexpr std::string_view kDeleted = " (deleted)";
  if (path.ends_with(kDeleted)) path.remove_suffix(kDeleted.size());
  return Utf8ToWide(std::string(path.substr(path.rfind('/') + 1)));
}

DWORD ParentOf(DWORD processId) {
  // "pid (comm) state ppid ...": the name may hold blanks and brackets.
  const std::string stat = ReadProcessRecord(processId, "stat");
  const size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 4 >= stat.size()) return 0;
  return static_cast<DWORD>(std::strtoul(stat.c_str() + close + 4, nullptr, 10));
}

// The processes of that executable name, with their parents, read from /proc
// itself: every start of the program counts its copies, and a snapshot reads
// each process's whole status where one link read tells its name; the parent
// is read only for those that match.
std::map<DWORD, DWORD> ProcessesNamed(const std::wstring& name) {
  std::map<DWORD, DWORD> parentOf;
  DIR* processes = opendir("/proc");
  if (processes == nullptr) return parentOf;
  while (const dirent* entry = readdir(processes)) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0') continue;
    if (ProcessNameMatches(ExecutableFileOf(static_cast<DWORD>(id)), name)) {
      parentOf[static_cast<DWORD>(id)] = ParentOf(static_cast<DWORD>(id));
    }
  }
  closedir(processes);
  return parentOf;
}

}  // namespace

// A copy's own child carries the copy's name between its fork and the exec of
// the program it starts: it is that copy at work, not another copy.
int CountProcessesOfThisLogin(const std::wstring& name) {
  std::map<DWORD, DWORD> parentOf = ProcessesNamed(name);
  std::erase_if(parentOf, [](const auto& process) { return !IsProcessOfThisLogin(process.first); });
  return static_cast<int>(std::count_if(parentOf.begin(), parentOf.end(),
                                        [&](const auto& process) { return parentOf.count(process.second) == 0; }));
}

bool ProcessNameMatches(const std::wstring& executableName, const std::wstring& wanted) {
  if (wanted.empty()) {
    return false;
  }
  const std::wstring have = WithoutExe(Lower(executableName));
  const std::wstring want = WithoutExe(Lower(wanted));
  if (have == want) {
    return true;
  }
  const size_t dot = have.rfind(L'.');
  return want.find(L'.') == std::wstring::npos && dot != std::wstring::npos && have.compare(0, dot, want) == 0 &&
         dot == want.size();
}

void EnableDebugPrivilege() {}

int CountProcessesByName(const std::wstring& name) {
  int count = 0;
  ForEachProcess([&](const PROCESSENTRY32& entry) {
    count += ProcessNameMatches(entry.szExeFile, name) ? 1 : 0;
    return true;
  });
  return count;
}

bool IsProcessRunning(const std::wstring& name) {
  DWORD processId = 0;
  return GetProcessIdByName(name, processId);
}

bool GetProcessIdByName(const std::wstring& name, DWORD& processId) {
  bool found = false;
  ForEachProcess([&](const PROCESSENTRY32& entry) {
    found = ProcessNameMatches(entry.szExeFile, name);
    if (found) {
      processId = entry.th32ProcessID;
    }
    return !found;
  });
  return found;
}

bool GetProcessImagePath(const std::wstring& name, std::wstring& path) {
  bool found = false;
  ForEachProcess([&](const PROCESSENTRY32& entry) {
    if (!ProcessNameMatches(entry.szExeFile, name)) {
      return true;
    }
    HANDLE modules = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, entry.th32ProcessID);
    if (modules == INVALID_HANDLE_VALUE) {
      return true;  // not ours to read: try the next match
    }
    MODULEENTRY32 module;
    module.dwSize = sizeof module;
    found = Module32First(modules, &module) != FALSE;
    if (found) {
      path = module.szExePath;
    }
    CloseHandle(modules);
    return !found;
  });
  return found;
}

int KillProcessByName(const std::wstring& name, bool all) { return KillMatching(name, all, 0); }

int KillProcessByNameExceptBrowser(const std::wstring& name, bool all) {
  DWORD browserProcessId = 0;
  if (HWND browser = FindWindow(kBrowserWindowClass, nullptr)) {
    GetWindowThreadProcessId(browser, &browserProcessId);
  }
  return KillMatching(name, all, browserProcessId);
}

bool KillChildProcess(DWORD processId) {
  const DWORD self = GetCurrentProcessId();
  bool ended = false;
  ForEachProcess([&](const PROCESSENTRY32& entry) {
    if (entry.th32ProcessID != processId) {
      return true;
    }
    ended = entry.th32ParentProcessID == self && processId != self && EndProcess(processId);
    return false;
  });
  return ended;
}

int KillChildProcessesByName(const std::wstring& name) {
  const DWORD self = GetCurrentProcessId();
  std::vector<DWORD> children;
  ForEachProcess([&](const PROCESSENTRY32& entry) {
    if (entry.th32ParentProcessID == self && ProcessNameMatches(entry.szExeFile, name)) {
      children.push_back(entry.th32ProcessID);
    }
    return true;
  });
  int ended = 0;
  for (DWORD child : children) ended += KillChildProcess(child) ? 1 : 0;
  return ended;
}

std::wstring EnsureAnimatedImageThumbnail(const std::wstring& path) {
  if (path.size() < 3) {
    return std::wstring();
  }
  const std::wstring still = path.substr(0, path.size() - 3) + L"jpg";
  if (FILE* file = std::fopen(ToFsPath(still).c_str(), "rb")) {
    std::fclose(file);
    return still;
  }
  HANDLE player = nullptr;
  if (!StartProgram(ProgramPath(L"bin\\Driftvue.exe"), {path, L"-s"}, nullptr, &player)) {
    return std::wstring();
  }
  WaitForSingleObject(player, kThumbnailWaitMs);
  CloseHandle(player);
  return still;
}
