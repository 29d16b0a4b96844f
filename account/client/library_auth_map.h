// The school-library rights of the logged-in teacher, by school id. The main
// frame and the school selection pane read it besides the session, so every
// operation holds the map's own lock for its whole run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct CLibraryAuthorization {
  int32_t level = -1;  // 0 the school's library, 1 the area's, -1 other
  int32_t role = -1;   // 0 powerUser, 1 user, 2 guest, 3 administrator, -1 other
  int64_t schoolId = 0;
};

class CLibraryAuthMap {
 public:
  void Put(int64_t key, const CLibraryAuthorization& record);
  // A copy: the stored record may be replaced by the next reply at any time.
  std::optional<CLibraryAuthorization> Find(int64_t key) const;
  void Clear();
  size_t Size() const;
  // The school id of the lowest key; 0 when there is none.
  int64_t FirstSchoolId() const;

 private:
  mutable std::recursive_mutex m_lock;
  std::map<int64_t, std::unique_ptr<CLibraryAuthorization>> m_records;
};

// "school" 0, "area" 1; "powerUser" 0, "user" 1, "guest" 2, "administrator" 3; -1 otherwise.
int32_t LibraryLevelOf(const std::string& text);
int32_t LibraryRoleOf(const std::string& text);
