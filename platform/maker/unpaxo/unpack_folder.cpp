#include "platform/maker/unpaxo/unpack_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace orva::unpaxo {

namespace {

constexpr char kMarker[] = ".unpaxo-";
constexpr size_t kUniqueChars = 6;  // what mkdtemp puts in place of XXXXXX
constexpr int kMakeAttempts = 3;

bool IsUnpackFolderName(const std::string& name) {
  const size_t marker = name.rfind(kMarker);
  return name.size() > 1 && name.front() == '.' && marker != std::string::npos &&
         name.size() == marker + sizeof(kMarker) - 1 + kUniqueChars;
}

int OpenFolder(const fs::path& path) { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

}  // namespace

std::optional<CUnpackFolder> CUnpackFolder::MakeBeside(const fs::path& target) {
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  const std::string pattern = (target.parent_path() / ("." + target.filename().string() + kMarker)).string();
  for (int attempt = 0; attempt < kMakeAttempts; ++attempt) {
    std::string path = pattern + std::string(kUniqueChars, 'X');
    if (::mkdtemp(path.data()) == nullptr) return std::nullopt;
    const int lock = OpenFolder(path);
    struct stat status {};
    // Between mkdtemp and the lock another unpack may have taken the folder
    // for a forgotten one and removed it; then it is made again.
    if (lock >= 0 && ::flock(lock, LOCK_EX) == 0 && ::fstat(lock, &status) == 0 && status.st_nlink > 0) {
      return CUnpackFolder(path, lock);
    }
    if (lock >= 0) ::close(lock);
  }
  return std::nullopt;
}

CUnpackFolder::CUnpackFolder(CUnpackFolder&& other) noexcept
    : m_path(std::move(other.m_path)), m_lock(std::exchange(other.m_lock, -1)) {}

CUnpackFolder& CUnpackFolder::operator=(CUnpackFolder&& other) noexcept {
  if (this == &other) return *this;
  if (m_lock >= 0) ::close(m_lock);
  m_path = std::move(other.m_path);
  m_lock = std::exchange(other.m_lock, -1);
  return *this;
}

CUnpackFolder::~CUnpackFolder() {
  if (m_lock >= 0) ::close(m_lock);
}

void RemoveForgottenUnpackFolders(const fs::path& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (!IsUnpackFolderName(entry.path().filename().string())) continue;
    const int lock = OpenFolder(entry.path());
    if (lock < 0) continue;
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0) fs::remove_all(entry.path(), error);
    ::close(lock);
  }
}

}  // namespace orva::unpaxo
