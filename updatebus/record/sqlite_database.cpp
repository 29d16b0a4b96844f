#include "updatebus/record/sqlite_database.h"

#include <sqlite3.h>

namespace assistantOrvane::sqlite {

namespace {

// Long enough for another writer's short transaction, short enough that a host call
// never hangs on a database someone keeps locked.
constexpr int kBusyTimeoutMs = 250;

}  // namespace

database::database(const std::string& path, bool readOnly) {
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(path.c_str(), &m_handle, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(m_handle);
    m_handle = nullptr;
    throw database_error("can't connect database");
  }
  sqlite3_busy_timeout(m_handle, kBusyTimeoutMs);
}

database::~database() { sqlite3_close(m_handle); }

void database::execute(const char* sql) {
  if (sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw database_error(error_message());
}

int64_t database::last_insert_rowid() const { return sqlite3_last_insert_rowid(m_handle); }

std::string database::error_message() const { return sqlite3_errmsg(m_handle); }

statement::statement(database& db, const char* sql) : m_db(db) {
  if (sqlite3_prepare_v2(db.handle(), sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(m_stmt);
    throw database_error(db.error_message());
  }
}

statement::~statement() { sqlite3_finalize(m_stmt); }

int statement::index_of(const char* name) const { return sqlite3_bind_parameter_index(m_stmt, name); }

void statement::bind(const char* name, const std::string& text) {
  sqlite3_bind_text(m_stmt, index_of(name), text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void statement::bind(const char* name, int64_t value) { sqlite3_bind_int64(m_stmt, index_of(name), value); }

bool statement::step() {
  const int result = sqlite3_step(m_stmt);
  return result == SQLITE_DONE || result == SQLITE_OK;
}

bool statement::next_row() { return sqlite3_step(m_stmt) == SQLITE_ROW; }

std::string statement::column_text(int index) const {
  const auto* text = sqlite3_column_text(m_stmt, index);
  return text ? reinterpret_cast<const char*>(text) : "";
}

int statement::column_count() const { return sqlite3_column_count(m_stmt); }

void statement::finish() {
  const int result = sqlite3_finalize(m_stmt);
  m_stmt = nullptr;
  if (result != SQLITE_OK) throw database_error(m_db.error_message());
}

transaction::transaction(database& db) : m_db(db) { m_db.execute("BEGIN IMMEDIATE"); }

void transaction::commit() { m_db.execute("COMMIT"); }

void DatabaseHolder::SetPath(const std::string& folder, const std::string& name) {
  m_folder = folder;
  m_name = name;
  m_db.reset();
  Connect();
}

bool DatabaseHolder::Connect() {
  if (m_db) return true;
  if (m_folder.empty()) return false;
  try {
    auto db = std::make_shared<database>(GetDbFilePath());
    transaction probe(*db);
    probe.commit();
    m_db = db;
    return true;
  } catch (const database_error&) {
    m_db.reset();
    return false;
  }
}

std::shared_ptr<database> DatabaseHolder::GetDb() {
  Connect();
  return m_db;
}

std::string DatabaseHolder::GetDbFilePath() const { return m_folder + "/" + m_name + ".db"; }

}  // namespace assistantOrvane::sqlite
