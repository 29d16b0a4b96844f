// The course database behind the store library's five exports: reply texts kept
// under request keys in one SQLite file. Each handle is its own connection, so the
// download workers can each hold one and use them at the same time; SQLite's
// write-ahead log and a busy time-out let those connections share the file.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace orva::maker {

class CourseDatabase {
 public:
  static std::unique_ptr<CourseDatabase> Open(const std::string& path);
  ~CourseDatabase();

  bool Store(const std::string& key, const std::string& value);
  std::optional<std::string> Find(const std::string& key);

 private:
  explicit CourseDatabase(sqlite3* db) : m_db(db) {}
  sqlite3* m_db;
};

// Handles are small integers handed across the C interface; 0 means "none".
class CourseDatabaseHandles {
 public:
  static CourseDatabaseHandles& Instance();
  int32_t Add(std::unique_ptr<CourseDatabase> database);
  CourseDatabase* Get(int32_t handle);
  void Remove(int32_t handle);

 private:
  std::mutex m_mutex;
  int32_t m_next = 1;
  std::map<int32_t, std::unique_ptr<CourseDatabase>> m_open;
};

}  // namespace orva::maker
