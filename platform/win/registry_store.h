// Where one registry root lives: a file per root in the registry folder
// (ORVASHOW_REGISTRY, else $XDG_DATA_HOME/orvashow/registry, else
// ~/.local/share/orvashow/registry), shared by all the user's processes.
//
// Every call reads under a shared lock and changes under an exclusive one
// (flock on a lock file beside it), and re-reads the file first when another
// process replaced it. A change is written to a temporary file and renamed
// over the old one, so a process killed in the middle of a write leaves the
// previous tree intact. Threads of one process are serialised by a mutex.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <sys/stat.h>

#include "platform/win/registry_tree.h"

namespace orva::win {

enum class RegistryRoot { ClassesRoot = 0, CurrentUser = 1, LocalMachine = 2 };

class CRegistryStore {
 public:
  static CRegistryStore& For(RegistryRoot root);

  // `read` sees the current tree; `change` may alter it and returns whether it did.
  LONG Read(const std::function<LONG(CRegistryTree&)>& read);
  LONG Change(const std::function<LONG(CRegistryTree&, bool& changed)>& change);

 private:
  explicit CRegistryStore(const char* fileName) : m_fileName(fileName) {}

  std::filesystem::path File() const;
  void Refresh(const std::filesystem::path& file);
  bool Write(const std::filesystem::path& file);

  const char* m_fileName;
  std::mutex m_lock;
  CRegistryTree m_tree;
  std::filesystem::path m_loadedFrom;
  struct stat m_loaded {};
};

}  // namespace orva::win
