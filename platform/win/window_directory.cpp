#include "platform/win/window_directory.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/win/runtime_folder.h"
#include "platform/win/utf8.h"

namespace orva::win {

namespace {

std::string HandleName(HWND window) {
  char name[32];
  std::snprintf(name, sizeof(name), "%016llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
  return name;
}

// Lines: handle, process id, process start, thread id, visible, class; the title
// is the rest of the file, so it may hold line breaks.
std::string Format(const SDirectoryEntry& entry) {
  std::ostringstream out;
  out << reinterpret_cast<uintptr_t>(entry.handle) << '\n'
      << entry.processId << '\n'
      << entry.processStart << '\n'
      << entry.threadId << '\n'
      << (entry.visible ? 1 : 0) << '\n'
      << ToUtf8(entry.className) << '\n'
      << ToUtf8(entry.title);
  return out.str();
}

std::optional<SDirectoryEntry> Parse(const std::string& text) {
  std::istringstream in(text);
  SDirectoryEntry entry;
  uintptr_t handle = 0;
  int visible = 0;
  std::string className;
  if (!(in >> handle >> entry.processId >> entry.processStart >> entry.threadId >> visible)) {
    return std::nullopt;
  }
  in.ignore(1);
  if (!std::getline(in, className)) {
    return std::nullopt;
  }
  std::string title((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  entry.handle = reinterpret_cast<HWND>(handle);
  entry.visible = visible != 0;
  entry.className = FromUtf8(className);
  entry.title = FromUtf8(title);
  return entry;
}

}  // namespace

std::optional<std::filesystem::path> CWindowDirectory::Folder() {
  std::optional<std::filesystem::path> runtime = RuntimeFolderPath();
  if (!runtime) {
    return std::nullopt;
  }
  return *runtime / "windows";
}

uint64_t CWindowDirectory::ProcessStart(DWORD processId) {
  std::ifstream in("/proc/" + std::to_string(processId) + "/stat");
  std::string stat;
  try {
    stat.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return 0;  // the process ended while it was read: its windows are gone with it
  }
  // The command name in brackets may hold blanks; fields are counted after it.
  size_t close = stat.rfind(')');
  if (close == std::string::npos) {
    return 0;
  }
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int index = 3; index <= 22 && fields >> field; ++index) {
    if (index == 22) {
      return std::stoull(field);
    }
  }
  return 0;
}

void CWindowDirectory::Publish(SDirectoryEntry entry) {
  std::optional<std::filesystem::path> runtime = RuntimeFolder();
  if (!runtime) {
    return;
  }
  std::filesystem::path folder = *runtime / "windows";
  ::mkdir(folder.c_str(), 0700);
  std::filesystem::path target = folder / HandleName(entry.handle);
  std::filesystem::path temporary = folder / ("." + HandleName(entry.handle) + ".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << Format(entry);
    if (!out) {
      return;
    }
  }
  // Titles and class names are the user's business only.
  ::chmod(temporary.c_str(), 0600);
  std::error_code failed;
  std::filesystem::rename(temporary, target, failed);
}

void CWindowDirectory::Withdraw(HWND window) {
  std::error_code ignored;
  if (std::optional<std::filesystem::path> folder = Folder()) {
    std::filesystem::remove(*folder / HandleName(window), ignored);
  }
}

void CWindowDirectory::WithdrawProcess() {
  std::optional<std::filesystem::path> folder = Folder();
  if (!folder) {
    return;
  }
  const auto self = static_cast<DWORD>(::getpid());
  std::error_code failed;
  for (const auto& item : std::filesystem::directory_iterator(*folder, failed)) {
    if (std::optional<SDirectoryEntry> entry = ReadLive(item.path()); entry && entry->processId == self) {
      std::filesystem::remove(item.path(), failed);
    }
  }
}

std::optional<SDirectoryEntry> CWindowDirectory::ReadLive(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<SDirectoryEntry> entry = Parse(text);
  if (!entry) {
    return std::nullopt;
  }
  if (ProcessStart(entry->processId) != entry->processStart) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return std::nullopt;
  }
  return entry;
}

std::vector<SDirectoryEntry> CWindowDirectory::OtherProcesses() {
  std::vector<SDirectoryEntry> entries;
  std::error_code failed;
  DWORD self = static_cast<DWORD>(::getpid());
  std::optional<std::filesystem::path> folder = Folder();
  if (!folder) {
    return entries;
  }
  for (const auto& item : std::filesystem::directory_iterator(*folder, failed)) {
    if (item.path().filename().string().starts_with(".")) {
      continue;
    }
    if (std::optional<SDirectoryEntry> entry = ReadLive(item.path()); entry && entry->processId != self) {
      entries.push_back(std::move(*entry));
    }
  }
  return entries;
}

std::optional<SDirectoryEntry> CWindowDirectory::Lookup(HWND window) {
  std::optional<std::filesystem::path> folder = Folder();
  if (!folder) {
    return std::nullopt;
  }
  std::optional<SDirectoryEntry> entry = ReadLive(*folder / HandleName(window));
  if (entry && entry->handle != window) {
    return std::nullopt;
  }
  return entry;
}

}  // namespace orva::win
