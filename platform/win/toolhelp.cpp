#include "platform/win/toolhelp.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/win/handle_table.h"
#include "platform/win/utf8.h"

namespace orva::win {

namespace {

struct ProcessRow {
  DWORD pid = 0;
  DWORD parent = 0;
  DWORD threads = 0;
  std::wstring exeFile;
};

struct ModuleRow {
  uintptr_t base = 0;
  uintptr_t end = 0;
  std::wstring path;
};

template <typename Row>
class CCursor {
 public:
  void Fill(std::vector<Row> rows) { m_rows = std::move(rows); }
  const Row* First() {
    std::lock_guard lock(m_lock);
    m_next = 0;
    return NextLocked();
  }
  const Row* Next() {
    std::lock_guard lock(m_lock);
    return NextLocked();
  }

 private:
  const Row* NextLocked() { return m_next < m_rows.size() ? &m_rows[m_next++] : nullptr; }

  std::mutex m_lock;
  std::vector<Row> m_rows;
  size_t m_next = 0;
};

class CSnapshot : public CKernelObject {
 public:
  CCursor<ProcessRow> processes;
  CCursor<ModuleRow> modules;
  DWORD modulesOf = 0;
};

std::string ReadSmallFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::wstring ExecutableName(const std::filesystem::path& folder) {
  std::error_code error;
  std::string exe = std::filesystem::read_symlink(folder / "exe", error).filename().string();
  constexpr std::string_view kDeleted = " (deleted)";
  if (exe.ends_with(kDeleted)) {
    exe.erase(exe.size() - kDeleted.size());
  }
  if (exe.empty()) {
    exe = ReadSmallFile(folder / "comm");
    if (!exe.empty() && exe.back() == '\n') {
      exe.pop_back();
    }
  }
  return FromUtf8(exe);
}

bool ReadProcess(const std::filesystem::path& folder, ProcessRow& row) {
  // /proc/<pid>/stat: "pid (comm) state ppid ..."; comm may hold blanks and brackets.
  std::string stat = ReadSmallFile(folder / "stat");
  size_t close = stat.rfind(')');
  if (close == std::string::npos) {
    return false;
  }
  std::istringstream fields(stat.substr(close + 2));
  std::string value;
  std::vector<std::string> rest;
  while (fields >> value && rest.size() < 18) {
    rest.push_back(value);
  }
  if (rest.size() < 18) {
    return false;
  }
  row.parent = static_cast<DWORD>(std::stoul(rest[1]));
  row.threads = static_cast<DWORD>(std::stoul(rest[17]));
  row.exeFile = ExecutableName(folder);
  return true;
}

std::vector<ProcessRow> ListProcesses() {
  std::vector<ProcessRow> rows;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::string name = entry.path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) {
      continue;
    }
    ProcessRow row;
    row.pid = static_cast<DWORD>(std::stoul(name));
    if (ReadProcess(entry.path(), row)) {
      rows.push_back(std::move(row));
    }
  }
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
  return rows;
}

// Executable first, then each mapped shared library once, by its lowest address.
bool ListModules(DWORD pid, std::vector<ModuleRow>& rows) {
  std::filesystem::path folder = std::filesystem::path("/proc") / std::to_string(pid);
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink(folder / "exe", error);
  std::ifstream maps(folder / "maps");
  if (error || !maps) {
    return false;
  }
  std::map<std::string, ModuleRow> byPath;
  std::vector<std::string> order;
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::string range, permissions, offset, device, inode, path;
    fields >> range >> permissions >> offset >> device >> inode;
    std::getline(fields >> std::ws, path);
    if (path.empty() || path[0] != '/') {
      continue;
    }
    uintptr_t start = std::stoull(range.substr(0, range.find('-')), nullptr, 16);
    uintptr_t end = std::stoull(range.substr(range.find('-') + 1), nullptr, 16);
    auto [row, fresh] = byPath.try_emplace(path, ModuleRow{start, end, FromUtf8(path)});
    if (fresh) {
      order.push_back(path);
    }
    row->second.base = std::min(row->second.base, start);
    row->second.end = std::max(row->second.end, end);
  }
  std::stable_partition(order.begin(), order.end(), [&exe](const auto& path) { return path == exe.string(); });
  for (const auto& path : order) {
    if (path == exe.string() || path.find(".so") != std::string::npos) {
      rows.push_back(byPath[path]);
    }
  }
  return !rows.empty();
}

template <size_t N>
void CopyName(wchar_t (&target)[N], const std::wstring& text) {
  std::wcsncpy(target, text.c_str(), N - 1);
  target[N - 1] = L'\0';
}

std::shared_ptr<CSnapshot> FindSnapshot(HANDLE handle) { return CHandleTable::GetInstance().FindAs<CSnapshot>(handle); }

BOOL FillProcess(const ProcessRow* row, PROCESSENTRY32* entry) {
  if (!row) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  entry->cntUsage = 0;
  entry->th32ProcessID = row->pid;
  entry->cntThreads = row->threads;
  entry->th32ParentProcessID = row->parent;
  CopyName(entry->szExeFile, row->exeFile);
  return TRUE;
}

BOOL FillModule(const ModuleRow* row, DWORD pid, MODULEENTRY32* entry) {
  if (!row) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  entry->th32ProcessID = pid;
  entry->modBaseAddr = reinterpret_cast<BYTE*>(row->base);
  entry->modBaseSize = static_cast<DWORD>(row->end - row->base);
  entry->hModule = reinterpret_cast<HMODULE>(row->base);
  CopyName(entry->szModule, std::filesystem::path(row->path).filename().wstring());
  CopyName(entry->szExePath, row->path);
  return TRUE;
}

template <typename Entry>
bool SizeIsSet(const Entry* entry) {
  if (!entry || entry->dwSize < sizeof(Entry)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

template <typename Entry, typename Walk>
BOOL Step(HANDLE handle, Entry* entry, Walk walk) {
  auto snapshot = FindSnapshot(handle);
  return snapshot && SizeIsSet(entry) ? walk(*snapshot, entry) : FALSE;
}

}  // namespace

}  // namespace orva::win

using orva::win::CSnapshot;

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId) {
  auto snapshot = std::make_shared<CSnapshot>();
  if (flags & TH32CS_SNAPPROCESS) {
    snapshot->processes.Fill(orva::win::ListProcesses());
  }
  if (flags & (TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32)) {
    snapshot->modulesOf = processId == 0 ? static_cast<DWORD>(getpid()) : processId;
    std::vector<orva::win::ModuleRow> rows;
    if (!orva::win::ListModules(snapshot->modulesOf, rows)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    snapshot->modules.Fill(std::move(rows));
  }
  return orva::win::CHandleTable::GetInstance().Add(snapshot);
}

BOOL Process32First(HANDLE snapshot, PROCESSENTRY32* entry) {
  return orva::win::Step(snapshot, entry, [](CSnapshot& s, PROCESSENTRY32* e) {
    return orva::win::FillProcess(s.processes.First(), e);
  });
}

BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32* entry) {
  return orva::win::Step(snapshot, entry, [](CSnapshot& s, PROCESSENTRY32* e) {
    return orva::win::FillProcess(s.processes.Next(), e);
  });
}

BOOL Module32First(HANDLE snapshot, MODULEENTRY32* entry) {
  return orva::win::Step(snapshot, entry, [](CSnapshot& s, MODULEENTRY32* e) {
    return orva::win::FillModule(s.modules.First(), s.modulesOf, e);
  });
}

BOOL Module32Next(HANDLE snapshot, MODULEENTRY32* entry) {
  return orva::win::Step(snapshot, entry, [](CSnapshot& s, MODULEENTRY32* e) {
    return orva::win::FillModule(s.modules.Next(), s.modulesOf, e);
  });
}
