/*
 * Stores and finds texts by key in an SQLite file, and maps integer handles to open connections.
 * Open prepares the file and its table before a CourseDatabase exists, so Store and Find can count
 * on both. Each of them prepares a statement of its own and finalizes it on return. The handle
 * table owns the connections, and removing a handle closes its connection.
 */
#include "platform/maker/zvpptdb/course_database.h"

#include <sqlite3.h>

namespace orva::maker {

namespace {

constexpr int kBusyTimeoutMs = 5000;

// Switching a fresh file to the write-ahead log takes the file for itself, and
// SQLite answers a connection opening at that very moment with "busy" without
// consulting its busy handler; a short retry covers that window.
bool ExecuteSetup(sqlite3* db, const char* sql) {
  // The 10 ms pauses allow up to 500 attempts (5000 / 10); time spent inside SQLite's own busy
  // wait is not counted. The whole script runs again each time, which does no harm because both of
  // its statements can be repeated.
  for (int waited = 0; waited < kBusyTimeoutMs; waited += 10) {
    int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) {
      return true;
    }
    if (result != SQLITE_BUSY && result != SQLITE_LOCKED) {
      return false;
    }
    sqlite3_sleep(10);
  }
  return false;
}

// Owns one prepared statement. If preparing fails the pointer stays null, so Valid must be checked
// before binding. Parameters count from 1, columns from 0.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr); }
  ~Statement() { sqlite3_finalize(m_statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Valid() const { return m_statement != nullptr; }
  void Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive the
    // call.
    sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  int Step() { return sqlite3_step(m_statement); }
  std::string Column(int index) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, index));
    // The byte count is asked for after the text, since fetching the text may convert the value
    // and change its length.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_statement, index))) : std::string();
  }

 private:
  sqlite3_stmt* m_statement = nullptr;
};

}  // namespace

std::unique_ptr<CourseDatabase> CourseDatabase::Open(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite can hand back a connection even when opening fails, and it still has to be closed.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "CREATE TABLE IF NOT EXISTS replies (zvkey TEXT PRIMARY KEY, zvvalue TEXT NOT NULL);";
  if (!ExecuteSetup(db, setup)) {
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<CourseDatabase>(new CourseDatabase(db));
}

CourseDatabase::~CourseDatabase() { sqlite3_close(m_db); }

bool CourseDatabase::Store(const std::string& key, const std::string& value) {
  // A later reply under the same key replaces the earlier one: the newest answer wins.
  Statement insert(m_db, "INSERT OR REPLACE INTO replies (zvkey, zvvalue) VALUES (?1, ?2)");
  if (!insert.Valid()) {
    return false;
  }
  insert.Bind(1, key);
  insert.Bind(2, value);
  return insert.Step() == SQLITE_DONE;
}

std::optional<std::string> CourseDatabase::Find(const std::string& key) {
  Statement select(m_db, "SELECT zvvalue FROM replies WHERE zvkey = ?1");
  if (!select.Valid()) {
    return std::nullopt;
  }
  select.Bind(1, key);
  // A missing key and a failed read both come out as nullopt.
  if (select.Step() != SQLITE_ROW) {
    return std::nullopt;
  }
  return select.Column(0);
}

CourseDatabaseHandles& CourseDatabaseHandles::Instance() {
  static CourseDatabaseHandles handles;
  return handles;
}

int32_t CourseDatabaseHandles::Add(std::unique_ptr<CourseDatabase> database) {
  std::lock_guard lock(m_mutex);
  // Numbers count up from 1 and a closed one is not given out again: open, close, open yields 1,
  // then 2.
  int32_t handle = m_next++;
  m_open[handle] = std::move(database);
  return handle;
}

// The lock covers the lookup only. The pointer is borrowed and dies with Remove, so a handle must
// not be closed while a call is using it.
CourseDatabase* CourseDatabaseHandles::Get(int32_t handle) {
  std::lock_guard lock(m_mutex);
  auto found = m_open.find(handle);
  return found == m_open.end() ? nullptr : found->second.get();
}

void CourseDatabaseHandles::Remove(int32_t handle) {
  std::lock_guard lock(m_mutex);
  m_open.erase(handle);
}

}  // namespace orva::maker
