// The hidden folder an unpack writes into, beside its target
// (".<target>.unpaxo-XXXXXX"), so that the target changes in one rename. The
// unpack holds a lock on the folder for as long as it lives; the system drops
// the lock of a helper that was killed, which is how the next unpack into the
// same place tells a forgotten folder from one another unpack is writing.
#pragma once

#include <filesystem>
#include <optional>

namespace orva::unpaxo {

class CUnpackFolder {
 public:
  // A fresh folder beside target (its parent is made when missing), locked.
  static std::optional<CUnpackFolder> MakeBeside(const std::filesystem::path& target);
  CUnpackFolder(CUnpackFolder&& other) noexcept;
  CUnpackFolder& operator=(CUnpackFolder&& other) noexcept;
  ~CUnpackFolder();

  const std::filesystem::path& Path() const { return m_path; }

 private:
  CUnpackFolder(std::filesystem::path path, int lock) : m_path(std::move(path)), m_lock(lock) {}

  std::filesystem::path m_path;
  int m_lock;
};

// Removes every unpack folder in folder that no living unpack holds.
void RemoveForgottenUnpackFolders(const std::filesystem::path& folder);

}  // namespace orva::unpaxo
