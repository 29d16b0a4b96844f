// A thin layer over SQLite: a connection, prepared statements with named parameters
// (values are always bound, never pasted into the SQL), a write-lock probe, and the
// exception every failure becomes. A connection waits briefly for a lock another
// process holds, then fails.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace assistantOrvane::sqlite {

class database_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class database {
 public:
  // Read-only connections never create a database that is not there.
  explicit database(const std::string& path, bool readOnly = false);  // throws database_error
  ~database();
  database(const database&) = delete;
  database& operator=(const database&) = delete;

  sqlite3* handle() const { return m_handle; }
  void execute(const char* sql);  // throws database_error
  int64_t last_insert_rowid() const;
  std::string error_message() const;

 private:
  sqlite3* m_handle = nullptr;
};

class statement {
 public:
  statement(database& db, const char* sql);  // throws database_error
  ~statement();
  statement(const statement&) = delete;
  statement& operator=(const statement&) = delete;

  void bind(const char* name, const std::string& text);
  void bind(const char* name, int64_t value);
  bool step();  // true when the statement ran to its end
  bool next_row();  // true while a row is available
  std::string column_text(int index) const;
  int column_count() const;
  void finish();  // throws database_error when the statement failed

 private:
  int index_of(const char* name) const;

  database& m_db;
  sqlite3_stmt* m_stmt = nullptr;
};

// Takes the write lock at once ("BEGIN IMMEDIATE") and commits at the end.
class transaction {
 public:
  explicit transaction(database& db);  // throws database_error
  void commit();

 private:
  database& m_db;
};

class DatabaseHolder {
 public:
  void SetPath(const std::string& folder, const std::string& name);
  bool Connect();
  std::shared_ptr<database> GetDb();
  std::string GetDbFilePath() const;
  void Drop() { m_db.reset(); }

 private:
  std::shared_ptr<database> m_db;
  std::string m_folder;
  std::string m_name;
};

}  // namespace assistantOrvane::sqlite
