#include "updatebus/record/app_update_record_dbms.h"

#include <cstdlib>

#include "updatebus/log/log_site.h"

namespace assistantOrvane {

using tandrel::log::kError;
using tandrel::log::kInfo;

namespace {

constexpr char kCreateTable[] =
    "CREATE TABLE IF NOT EXISTS AppUpdateRecord(id INTEGER PRIMARY KEY AUTOINCREMENT,file_path TEXT,"
    "result_file_path TEXT,package_name TEXT,version_name TEXT,version_code TEXT,finished NUMERIC);";
constexpr char kInsert[] =
    "INSERT INTO AppUpdateRecord(file_path, result_file_path, package_name, version_name, version_code, finished) "
    "VALUES (:file_path, :result_file_path,  :package_name, :version_name, :version_code, :finished)";
constexpr char kUpdate[] =
    "UPDATE AppUpdateRecord SET file_path = :file_path,result_file_path = :result_file_path,package_name = "
    ":package_name,version_name = :version_name,version_code = :version_code,finished = :finished WHERE id = :id;";
constexpr char kDelete[] = "DELETE FROM  AppUpdateRecord WHERE  id = :id;";
constexpr char kDeleteFinished[] = " DELETE FROM  AppUpdateRecord WHERE finished = 1;";
constexpr char kSelectLast[] = "SELECT * FROM AppUpdateRecord ORDER BY id DESC  LIMIT 1";
constexpr char kSelectById[] = "SELECT * FROM AppUpdateRecord WHERE id = :id";
constexpr char kSelectAll[] = "SELECT * FROM AppUpdateRecord";

void BindRecord(sqlite::statement& statement, const AppUpdateRecord& record) {
  statement.bind(":file_path", record.file_path);
  statement.bind(":result_file_path", record.result_file_path);
  statement.bind(":package_name", record.package_name);
  statement.bind(":version_name", record.version_name);
  statement.bind(":version_code", record.version_code);
  statement.bind(":finished", static_cast<int64_t>(record.finished ? 1 : 0));
}

AppUpdateRecord RowOf(const sqlite::statement& row) {
  AppUpdateRecord record;
  record.id = std::atoi(row.column_text(0).c_str());
  if (row.column_count() >= 7) {
    record.file_path = row.column_text(1);
    record.result_file_path = row.column_text(2);
    record.package_name = row.column_text(3);
    record.version_name = row.column_text(4);
    record.version_code = row.column_text(5);
    record.finished = std::atoi(row.column_text(6).c_str()) != 0;
  }
  return record;
}

}  // namespace

_CAppUpdateRecordDbmsImpl* _CAppUpdateRecordDbmsImpl::GetInstance() {
  static auto* instance = new _CAppUpdateRecordDbmsImpl;
  return instance;
}

bool _CAppUpdateRecordDbmsImpl::Open(const std::string& folder) {
  if (folder.empty()) return false;
  m_folder = folder;
  m_holder.SetPath(folder, "assistant_service");
  CreateAppInstallInfoTable();
  return true;
}

void _CAppUpdateRecordDbmsImpl::CreateAppInstallInfoTable() {
  auto db = m_holder.GetDb();
  if (!db) return;
  try {
    sqlite::statement create(*db, kCreateTable);
    create.step();
    create.finish();
  } catch (const std::exception& error) {
    TANDREL_LOG(kError, "[CreateAppInstallInfoTable] catch exception %s", error.what());
  }
}

void _CAppUpdateRecordDbmsImpl::Restore() {
  m_holder.Drop();
  if (m_holder.Connect()) CreateAppInstallInfoTable();
}

// The id comes from the inserting connection itself, so another writer can never be
// reported in its place.
int32_t _CAppUpdateRecordDbmsImpl::AddUpdateRecord(const AppUpdateRecord& record) {
  if (record.file_path.empty()) {
    TANDREL_LOG(kError, "[AddUpdateRecord]: file_path is empty");
    return -1;
  }
  auto db = m_holder.GetDb();
  if (!db) return -1;
  try {
    sqlite::statement insert(*db, kInsert);
    BindRecord(insert, record);
    const bool ran = insert.step();
    const int64_t id = db->last_insert_rowid();
    insert.finish();
    if (ran && id > 0) return static_cast<int32_t>(id);
  } catch (const std::exception& error) {
    TANDREL_LOG(kError, "[AddUpdateRecord] catch exception %s", error.what());
  }
  Restore();
  return -1;
}

bool _CAppUpdateRecordDbmsImpl::RunWrite(const char* label, const char* sql, const AppUpdateRecord* record,
                                         int64_t id) {
  auto db = m_holder.GetDb();
  if (!db) return false;
  try {
    sqlite::statement write(*db, sql);
    if (record) BindRecord(write, *record);
    if (id >= 0) write.bind(":id", id);
    const bool ran = write.step();
    write.finish();
    return ran;
  } catch (const std::exception& error) {
    TANDREL_LOG(kError, "[%s] catch exception %s", label, error.what());
  }
  Restore();
  return false;
}

bool _CAppUpdateRecordDbmsImpl::ModifyUpdateRecord(int32_t id, const AppUpdateRecord& record) {
  return RunWrite("ModifyUpdateRecord", kUpdate, &record, id);
}

bool _CAppUpdateRecordDbmsImpl::DeleteUpdateRecord(int32_t id) {
  return RunWrite("DeleteUpdateRecord", kDelete, nullptr, id);
}

bool _CAppUpdateRecordDbmsImpl::DeleteFinishedRecords() {
  return RunWrite("DeleteFinishedRecords", kDeleteFinished, nullptr, -1);
}

bool _CAppUpdateRecordDbmsImpl::QueryRecordList(const char* sql, int64_t id, std::vector<AppUpdateRecord>& out) {
  std::vector<AppUpdateRecord> rows;
  bool ok = false;
  if (m_folder.empty()) {
    out = rows;
    return false;
  }
  try {
    sqlite::database db(m_holder.GetDbFilePath(), true);
    sqlite::statement query(db, sql);
    if (id >= 0) query.bind(":id", id);
    while (query.next_row()) rows.push_back(RowOf(query));
    query.finish();
    ok = true;
  } catch (const std::exception& error) {
    TANDREL_LOG(kError, "[QueryRecordList] error:%s", error.what());
  }
  out = rows;
  return ok;
}

bool _CAppUpdateRecordDbmsImpl::GetUpdateRecord(int32_t id, AppUpdateRecord& out) {
  std::vector<AppUpdateRecord> rows;
  if (!QueryRecordList(kSelectById, id, rows) || rows.empty()) return false;
  out = rows.front();
  return true;
}

bool _CAppUpdateRecordDbmsImpl::GetLastUpdateRecord(AppUpdateRecord& out) {
  std::vector<AppUpdateRecord> rows;
  if (!QueryRecordList(kSelectLast, -1, rows) || rows.empty()) return false;
  out = rows.front();
  return true;
}

bool _CAppUpdateRecordDbmsImpl::GetAllUpdateRecords(std::vector<AppUpdateRecord>& out) {
  return QueryRecordList(kSelectAll, -1, out);
}

}  // namespace assistantOrvane
