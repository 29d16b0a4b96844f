#include "account/client/library_auth_map.h"

#include <iterator>

namespace {

int32_t IndexOf(const std::string& text, const char* const* names, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (text == names[i]) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

const char* const kLevels[] = {"school", "area"};
const char* const kRoles[] = {"powerUser", "user", "guest", "administrator"};

}  // namespace

void CLibraryAuthMap::Put(int64_t key, const CLibraryAuthorization& record) {
  std::lock_guard lock(m_lock);
  m_records[key] = std::make_unique<CLibraryAuthorization>(record);
}

std::optional<CLibraryAuthorization> CLibraryAuthMap::Find(int64_t key) const {
  std::lock_guard lock(m_lock);
  const auto found = m_records.find(key);
  if (found == m_records.end()) {
    return std::nullopt;
  }
  return *found->second;
}

void CLibraryAuthMap::Clear() {
  std::lock_guard lock(m_lock);
  m_records.clear();
}

size_t CLibraryAuthMap::Size() const {
  std::lock_guard lock(m_lock);
  return m_records.size();
}

int64_t CLibraryAuthMap::FirstSchoolId() const {
  std::lock_guard lock(m_lock);
  return m_records.empty() ? 0 : m_records.begin()->second->schoolId;
}

int32_t LibraryLevelOf(const std::string& text) { return IndexOf(text, kLevels, std::size(kLevels)); }
int32_t LibraryRoleOf(const std::string& text) { return IndexOf(text, kRoles, std::size(kRoles)); }
