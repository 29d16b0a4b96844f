// Where one registry root lives: a file per root in the registry folder
// (ORVASHOW_REGISTRY, else $XDG_DATA_HOME/orvashow/registry, else
// ~/.local/share/orvashow/registry; without any of them every call is refused),
// shared by all the user's processes.
//
// Every call reads under a shared lock and changes under an exclusive one
// (flock on a lock file beside it), and first catches up with what other
// processes wrote. A change is appended to the file as the lines that replay
// it, so a burst of thousands of changes stays cheap; a line cut short by a
// writer that died is never read and the next writer cuts it off. Once the
// appended part outgrows the tree, the whole tree is written to a temporary
// file and renamed over the old one. Either way a process killed in the middle
// of a write leaves the previous tree intact. Threads of one process are
// serialised by a mutex.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <vector>

#include "platform/win/registry_tree.h"

namespace orva::win {

enum class RegistryRoot { ClassesRoot = 0, CurrentUser = 1, LocalMachine = 2 };

class CRegistryStore {
 public:
  static CRegistryStore& For(RegistryRoot root);

  // `read` sees the current tree; `change` looks at it and lists its edits,
  // which the store applies and writes when it returns ERROR_SUCCESS.
  LONG Read(const std::function<LONG(CRegistryTree&)>& read);
  LONG Change(const std::function<LONG(CRegistryTree&, std::vector<RegistryEdit>& edits)>& change);

 private:
  explicit CRegistryStore(const char* fileName) : m_fileName(fileName) {}

  // None when the user has no folder for it (no home and none named).
  std::optional<std::filesystem::path> File() const;
  void Refresh(const std::filesystem::path& file);
  // Serves a caller holding m_lock with the tree fresh from the file, under the file's lock of mode
  // (LOCK_SH or LOCK_EX) so that other processes neither write nor read half a change meanwhile.
  LONG UnderFileLock(int mode, const std::function<LONG(const std::filesystem::path&)>& serve);
  LONG ChangeLocked(const std::filesystem::path& file,
                    const std::function<LONG(CRegistryTree&, std::vector<RegistryEdit>&)>& change);
  bool Append(const std::filesystem::path& file, const std::vector<RegistryEdit>& edits);
  bool WriteWhole(const std::filesystem::path& file);

  const char* m_fileName;
  std::mutex m_lock;
  CRegistryTree m_tree;
  std::filesystem::path m_loadedFrom;
  struct stat m_loaded {};
  size_t m_used = 0;       // bytes of the file replayed so far: complete lines only
  size_t m_wholeSize = 0;  // size of the file when the whole tree was last written or read
};

}  // namespace orva::win
