#include "platform/win/window_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/win/runtime_folder.h"
#include "platform/win/utf8.h"

namespace orva::win {

namespace {

std::string HandleName(HWND window) {
  char name[32];
  std::snprintf(name, sizeof(name), "%016llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
  return name;
}

// Whether the window shows is the entry's mode, not its text: showing or hiding a window (a pop-up list at
// each key) changes the mode in place, where rewriting the entry would replace a file, which some file
// systems make wait for the new file's data to go to the disk.
constexpr mode_t kShownMode = 0600;
constexpr mode_t kHiddenMode = 0400;

mode_t ModeOf(bool visible) { return visible ? kShownMode : kHiddenMode; }

// Lines: handle, process id, process start, thread id, class; the title is the
// rest of the file, so it may hold line breaks.
std::string Format(const SDirectoryEntry& entry) {
  std::ostringstream out;
  out << reinterpret_cast<uintptr_t>(entry.handle) << '\n'
      << entry.processId << '\n'
      << entry.processStart << '\n'
      << entry.threadId << '\n'
      << ToUtf8(entry.className) << '\n'
      << ToUtf8(entry.title);
  return out.str();
}

std::optional<SDirectoryEntry> Parse(const std::string& text, bool visible) {
  std::istringstream in(text);
  SDirectoryEntry entry;
  uintptr_t handle = 0;
  std::string className;
  if (!(in >> handle >> entry.processId >> entry.processStart >> entry.threadId)) {
    return std::nullopt;
  }
  in.ignore(1);
  if (!std::getline(in, className)) {
    return std::nullopt;
  }
  std::string title((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  entry.handle = reinterpret_cast<HWND>(handle);
  entry.visible = visible;
  entry.className = FromUtf8(className);
  entry.title = FromUtf8(title);
  return entry;
}

uint64_t ReadProcessStart(DWORD processId) {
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

bool SameBesidesVisibility(const SDirectoryEntry& a, const SDirectoryEntry& b) {
  return a.handle == b.handle && a.processId == b.processId && a.processStart == b.processStart &&
         a.threadId == b.threadId && a.className == b.className && a.title == b.title;
}

// What this process last wrote for each of its windows, and where.
struct SPublished {
  std::filesystem::path file;
  SDirectoryEntry entry;
};
std::mutex g_publishedLock;
std::map<HWND, SPublished> g_published;

// The entry's text and mode from one open file, so a replacement between the two cannot mix them.
std::optional<SDirectoryEntry> ReadEntry(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  struct stat status {};
  std::string text;
  bool read = ::fstat(fd, &status) == 0;
  char buffer[4096];
  for (ssize_t got = 0; read && (got = ::read(fd, buffer, sizeof(buffer))) != 0;) {
    if (got < 0) {
      read = false;
    } else {
      text.append(buffer, static_cast<size_t>(got));
    }
  }
  ::close(fd);
  if (!read) {
    return std::nullopt;
  }
  return Parse(text, (status.st_mode & 0777) == kShownMode);
}

// The new entry under a temporary name, renamed over the old one, so a reader never sees half an entry.
bool WriteEntry(const std::filesystem::path& folder, const SDirectoryEntry& entry) {
  std::string name = ".";
  name += HandleName(entry.handle);
  name += ".tmp";
  const std::filesystem::path temporary = folder / name;
  // Titles and class names are the user's business only.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    return false;
  }
  const std::string text = Format(entry);
  bool written = true;
  for (size_t done = 0; written && done < text.size();) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    written = wrote > 0;
    if (written) done += static_cast<size_t>(wrote);
  }
  written = ::fchmod(fd, ModeOf(entry.visible)) == 0 && written;
  written = ::close(fd) == 0 && written;
  std::error_code failed;
  if (written) std::filesystem::rename(temporary, folder / HandleName(entry.handle), failed);
  if (!written || failed) {
    std::filesystem::remove(temporary, failed);
    return false;
  }
  return true;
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
  // This process's own start does not change: it is read once (again in a forked child, which has its own).
  static std::atomic<DWORD> ownId{0};
  static std::atomic<uint64_t> ownStart{0};
  const auto self = static_cast<DWORD>(::getpid());
  if (processId == self && ownId.load() == self) {
    return ownStart.load();
  }
  const uint64_t start = ReadProcessStart(processId);
  if (processId == self && start != 0) {
    ownStart.store(start);
    ownId.store(self);
  }
  return start;
}

void CWindowDirectory::Publish(SDirectoryEntry entry) {
  std::optional<std::filesystem::path> runtime = RuntimeFolder();
  if (!runtime) {
    return;
  }
  const std::filesystem::path folder = *runtime / "windows";
  const std::filesystem::path target = folder / HandleName(entry.handle);
  std::lock_guard guard(g_publishedLock);
  auto known = g_published.find(entry.handle);
  // Only shown or hidden since the last write: the mode says so. A failed change (the entry taken away with
  // its folder) writes the entry afresh.
  if (known != g_published.end() && known->second.file == target && SameBesidesVisibility(known->second.entry, entry) &&
      ::chmod(target.c_str(), ModeOf(entry.visible)) == 0) {
    known->second.entry.visible = entry.visible;
    return;
  }
  ::mkdir(folder.c_str(), 0700);
  if (WriteEntry(folder, entry)) {
    g_published[entry.handle] = SPublished{target, std::move(entry)};
  } else if (known != g_published.end()) {
    g_published.erase(known);
  }
}

void CWindowDirectory::Withdraw(HWND window) {
  {
    std::lock_guard guard(g_publishedLock);
    g_published.erase(window);
  }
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
  {
    std::lock_guard guard(g_publishedLock);
    g_published.clear();
  }
  std::error_code failed;
  for (const auto& item : std::filesystem::directory_iterator(*folder, failed)) {
    if (std::optional<SDirectoryEntry> entry = ReadLive(item.path()); entry && entry->processId == self) {
      std::filesystem::remove(item.path(), failed);
    }
  }
}

std::optional<SDirectoryEntry> CWindowDirectory::ReadLive(const std::filesystem::path& file) {
  std::optional<SDirectoryEntry> entry = ReadEntry(file);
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
