/*
 * Serves reads and changes of a registry root from an in-memory tree kept in step with a file that
 * other processes also write. A call takes the store's mutex, then the lock on a side file, then
 * lets Refresh catch up, and only then runs the caller's function. A change comes back as edits,
 * which are applied to the tree and then either appended to the file or saved by rewriting it
 * whole. The fields beside the tree record how much of which file it reflects, so they must move
 * together with it.
 */
#include "platform/win/registry_store.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

#include "platform/win/last_error.h"

namespace orva::win {

namespace {

// Without a named folder or a home there is no place of the user's own: the
// shared temporary folder would let another user plant or read the tree.
std::optional<std::filesystem::path> RegistryFolder() {
  // A variable that is set but empty counts as unset, here and below.
  if (const char* overridden = std::getenv("ORVASHOW_REGISTRY"); overridden && *overridden) {
    return overridden;
  }
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    return std::filesystem::path(data) / "orvashow" / "registry";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "orvashow" / "registry";
  }
  return std::nullopt;
}

// Appended lines beyond twice the tree's own size, and this much more, make the next change rewrite the whole tree.
constexpr size_t kLongestJournal = 64 * 1024;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Holds the cross-process lock on one root for the length of a call.
class CFileLock {
 public:
  CFileLock(const std::filesystem::path& file, int operation) {
    // The lock belongs to the open descriptor, so O_CLOEXEC keeps a program started meanwhile from
    // inheriting it and holding the lock on.
    m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd >= 0) {
      while (::flock(m_fd, operation) != 0 && errno == EINTR) {
      }
    }
  }
  // Closing the descriptor releases the lock; the lock file itself stays for the next caller.
  ~CFileLock() {
    if (m_fd >= 0) {
      ::close(m_fd);
    }
  }
  bool Held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

}  // namespace

CRegistryStore& CRegistryStore::For(RegistryRoot root) {
  // Listed in the order of RegistryRoot's numbers, since For indexes by them. The elements are
  // built in place because a store holds a mutex and cannot be moved.
  static CRegistryStore stores[] = {CRegistryStore("HKEY_CLASSES_ROOT.reg"), CRegistryStore("HKEY_CURRENT_USER.reg"),
                                    CRegistryStore("HKEY_LOCAL_MACHINE.reg")};
  return stores[static_cast<int>(root)];
}

std::optional<std::filesystem::path> CRegistryStore::File() const {
  // Read every time: tests give each case a registry folder of its own.
  std::optional<std::filesystem::path> folder = RegistryFolder();
  if (!folder) {
    return std::nullopt;
  }
  std::error_code ignored;
  // True only when a folder was made just now, so one that already existed keeps its mode. If
  // making it fails, opening the lock file fails too and the call is refused.
  if (std::filesystem::create_directories(*folder, ignored)) {
    ::chmod(folder->c_str(), 0700);
  }
  return *folder / m_fileName;
}

void CRegistryStore::Refresh(const std::filesystem::path& file) {
  struct stat now {};
  if (::stat(file.c_str(), &now) != 0) {
    m_tree = CRegistryTree();
    m_loadedFrom = file;
    // The zero inode tells ChangeLocked that there is no file to append to.
    m_loaded = {};
    m_used = m_wholeSize = 0;
    return;
  }
  bool sameFile = file == m_loadedFrom && now.st_dev == m_loaded.st_dev && now.st_ino == m_loaded.st_ino;
  if (sameFile && SameFile(now, m_loaded)) {
    return;
  }
  // A whole rewrite arrives by rename and so has another inode; the same inode with at least
  // m_used bytes means only the tail is new. With 100 bytes replayed and a size now of 130,
  // reading starts at 100.
  bool appendedOnly = sameFile && static_cast<size_t>(now.st_size) >= m_used;
  std::ifstream in(file, std::ios::binary);
  if (appendedOnly) {
    in.seekg(static_cast<std::streamoff>(m_used));
  } else {
    m_tree = CRegistryTree();
    m_used = 0;
    m_wholeSize = static_cast<size_t>(now.st_size);
  }
  std::ostringstream text;
  text << in.rdbuf();
  m_used += m_tree.Load(text.str());
  m_loadedFrom = file;
  m_loaded = now;
}

bool CRegistryStore::WriteWhole(const std::filesystem::path& file) {
  // Beside the real file, so that the rename stays within one file system and replaces it in one
  // step.
  std::filesystem::path temporary = file;
  temporary += ".new";
  std::string text = m_tree.Serialise();
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    return false;
  }
  bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // close comes first in the expression so that it runs even after a failed write.
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  m_used = m_wholeSize = text.size();
  return true;
}

bool CRegistryStore::Append(const std::filesystem::path& file, const std::vector<RegistryEdit>& edits) {
  std::string lines;
  for (const auto& edit : edits) {
    lines += CRegistryTree::Lines(edit);
  }
  // No O_CREAT: the file must exist already, because the first change goes through WriteWhole.
  int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  // Whatever follows the last complete line is a write that was cut short.
  bool written = ::ftruncate(fd, static_cast<off_t>(m_used)) == 0 &&
                 ::pwrite(fd, lines.data(), lines.size(), static_cast<off_t>(m_used)) ==
                     static_cast<ssize_t>(lines.size());
  written = ::close(fd) == 0 && written;
  if (written) {
    m_used += lines.size();
  }
  return written;
}

LONG CRegistryStore::UnderFileLock(int mode, const std::function<LONG(const std::filesystem::path&)>& serve) {
  std::optional<std::filesystem::path> found = File();
  if (!found) {
    return static_cast<LONG>(ERROR_ACCESS_DENIED);
  }
  const std::filesystem::path& file = *found;
  std::filesystem::path lockFile = file;
  // A separate file is locked because WriteWhole replaces the data file, and a lock on the old one
  // would not hold back those who open the new one.
  CFileLock lock(lockFile += ".lock", mode);
  if (!lock.Held()) {
    return static_cast<LONG>(ERROR_ACCESS_DENIED);
  }
  Refresh(file);
  return serve(file);
}

// The mutex is not recursive, so the callback must not call this store again. Changes it makes to
// the tree directly are not written.
LONG CRegistryStore::Read(const std::function<LONG(CRegistryTree&)>& read) {
  std::lock_guard guard(m_lock);
  return UnderFileLock(LOCK_SH, [&](const std::filesystem::path&) { return read(m_tree); });
}

LONG CRegistryStore::Change(const std::function<LONG(CRegistryTree&, std::vector<RegistryEdit>&)>& change) {
  std::lock_guard guard(m_lock);
  return UnderFileLock(LOCK_EX, [&](const std::filesystem::path& file) { return ChangeLocked(file, change); });
}

LONG CRegistryStore::ChangeLocked(const std::filesystem::path& file,
                                  const std::function<LONG(CRegistryTree&, std::vector<RegistryEdit>&)>& change) {
  std::vector<RegistryEdit> edits;
  LONG result = change(m_tree, edits);
  if (result != static_cast<LONG>(ERROR_SUCCESS) || edits.empty()) {
    return result;
  }
  // Applied before writing, because WriteWhole saves m_tree itself, and in list order, which is
  // also the order Append writes.
  for (const auto& edit : edits) {
    m_tree.Apply(edit);
  }
  // m_used counts the whole file, not just the appended part: with a whole size of 10000 bytes,
  // the rewrite comes once m_used is above 85536.
  bool outgrown = m_used > 2 * m_wholeSize + kLongestJournal;
  bool written = m_loaded.st_ino == 0 || outgrown ? WriteWhole(file) : Append(file, edits);
  if (!written) {
    // The file still holds the tree as it was; memory must not claim otherwise.
    m_loadedFrom.clear();
    return static_cast<LONG>(ERROR_ACCESS_DENIED);
  }
  ::stat(file.c_str(), &m_loaded);
  return result;
}

}  // namespace orva::win
