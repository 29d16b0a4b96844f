// The history of dispatches in SQLite (table AppUpdateRecord), so that an interrupted
// dispatch can be resumed after a restart. No lock of its own: SQLite runs serialized and
// every operation asks for the shared connection afresh, reconnecting after a failure.
// A process-wide singleton, never destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "updatebus/record/sqlite_database.h"

namespace assistantOrvane {

struct AppUpdateRecord {
  int32_t id = 0;
  std::string file_path;
  std::string result_file_path;
  std::string package_name;
  std::string version_name;
  std::string version_code;
  bool finished = false;
};

class _CAppUpdateRecordDbmsImpl {
 public:
  static _CAppUpdateRecordDbmsImpl* GetInstance();
  _CAppUpdateRecordDbmsImpl() = default;
  virtual ~_CAppUpdateRecordDbmsImpl() = default;

  virtual bool Open(const std::string& folder);
  virtual int32_t AddUpdateRecord(const AppUpdateRecord& record);
  virtual bool ModifyUpdateRecord(int32_t id, const AppUpdateRecord& record);
  virtual bool GetUpdateRecord(int32_t id, AppUpdateRecord& out);
  virtual bool GetLastUpdateRecord(AppUpdateRecord& out);
  virtual bool DeleteUpdateRecord(int32_t id);
  virtual bool GetAllUpdateRecords(std::vector<AppUpdateRecord>& out);
  virtual bool DeleteFinishedRecords();

 private:
  void CreateAppInstallInfoTable();
  void Restore();
  // Runs a read on a connection of its own; id < 0 means no ":id" parameter.
  bool QueryRecordList(const char* sql, int64_t id, std::vector<AppUpdateRecord>& out);
  bool RunWrite(const char* label, const char* sql, const AppUpdateRecord* record, int64_t id);

  sqlite::DatabaseHolder m_holder;
  std::string m_folder;
};

}  // namespace assistantOrvane
