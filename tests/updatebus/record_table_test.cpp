// The dispatch history on a real SQLite file.
#include <gtest/gtest.h>

#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>

#include "tests/support/program_folder.h"
#include "updatebus/record/app_update_record_dbms.h"

using namespace assistantOrvane;

namespace {

class RecordTable : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_folder = (Root() / "db").string();
    std::filesystem::create_directories(m_folder);
    ASSERT_TRUE(m_table.Open(m_folder));
  }
  static AppUpdateRecord Row(const std::string& path, bool finished = false) {
    return {0, path, path + ".json", "com.example.app", "1.2.0", "12", finished};
  }
  _CAppUpdateRecordDbmsImpl m_table;
  std::string m_folder;
};

TEST_F(RecordTable, IdsAreNeverReused) {
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(m_table.AddUpdateRecord(Row("p" + std::to_string(i))), i);
  EXPECT_TRUE(m_table.DeleteUpdateRecord(7));
  EXPECT_EQ(m_table.AddUpdateRecord(Row("p8")), 8);
  AppUpdateRecord last;
  ASSERT_TRUE(m_table.GetLastUpdateRecord(last));
  EXPECT_EQ(last.id, 8);
  EXPECT_EQ(last.file_path, "p8");
  EXPECT_EQ(last.version_code, "12");
  EXPECT_FALSE(last.finished);
}

TEST_F(RecordTable, EmptyPathIsRefusedAndEmptyTableReadsNothing) {
  EXPECT_EQ(m_table.AddUpdateRecord(Row("")), -1);
  AppUpdateRecord untouched;
  untouched.file_path = "keep";
  EXPECT_FALSE(m_table.GetLastUpdateRecord(untouched));
  EXPECT_EQ(untouched.file_path, "keep");
  std::vector<AppUpdateRecord> all{Row("x")};
  EXPECT_TRUE(m_table.GetAllUpdateRecords(all));
  EXPECT_TRUE(all.empty());
  EXPECT_FALSE(m_table.Open(""));
}

TEST_F(RecordTable, ModifyAndDeleteFinished) {
  const int32_t a = m_table.AddUpdateRecord(Row("a"));
  const int32_t b = m_table.AddUpdateRecord(Row("b"));
  EXPECT_TRUE(m_table.ModifyUpdateRecord(a, Row("a2", true)));
  EXPECT_TRUE(m_table.ModifyUpdateRecord(99, Row("none")));
  AppUpdateRecord read;
  ASSERT_TRUE(m_table.GetUpdateRecord(a, read));
  EXPECT_EQ(read.file_path, "a2");
  EXPECT_TRUE(read.finished);
  EXPECT_TRUE(m_table.DeleteFinishedRecords());
  std::vector<AppUpdateRecord> all;
  ASSERT_TRUE(m_table.GetAllUpdateRecords(all));
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].id, b);
  EXPECT_TRUE(m_table.DeleteFinishedRecords());
}

TEST_F(RecordTable, ValuesAreBoundNotPasted) {
  const std::string hostile = "x'); DROP TABLE AppUpdateRecord; --";
  const int32_t id = m_table.AddUpdateRecord(Row(hostile));
  ASSERT_GT(id, 0);
  AppUpdateRecord read;
  ASSERT_TRUE(m_table.GetUpdateRecord(id, read));
  EXPECT_EQ(read.file_path, hostile);
}

TEST_F(RecordTable, SecondConnectionHoldingTheLockFailsWritesAndKeepsRows) {
  ASSERT_EQ(m_table.AddUpdateRecord(Row("kept")), 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((m_folder + "/assistant_service.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(m_table.AddUpdateRecord(Row("blocked")), -1);
  EXPECT_FALSE(m_table.DeleteUpdateRecord(1));
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  std::vector<AppUpdateRecord> all;
  ASSERT_TRUE(m_table.GetAllUpdateRecords(all));
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].file_path, "kept");
  EXPECT_EQ(m_table.AddUpdateRecord(Row("after")), 2) << "the next write reconnects";
}

TEST_F(RecordTable, MissingOrUnwritableFolderOpensButEveryOperationFails) {
  const std::string locked = (Root() / "locked").string();
  std::filesystem::create_directories(locked);
  chmod(locked.c_str(), 0500);
  std::vector<std::string> folders{(Root() / "missing").string()};
  if (geteuid() != 0) folders.push_back(locked);  // root writes everywhere
  for (const auto& folder : folders) {
    _CAppUpdateRecordDbmsImpl table;
    EXPECT_TRUE(table.Open(folder));
    EXPECT_EQ(table.AddUpdateRecord(Row("a")), -1) << folder;
    EXPECT_FALSE(table.ModifyUpdateRecord(1, Row("a"))) << folder;
    EXPECT_FALSE(table.DeleteFinishedRecords()) << folder;
    AppUpdateRecord read;
    EXPECT_FALSE(table.GetLastUpdateRecord(read)) << folder;
  }
  EXPECT_FALSE(std::filesystem::exists(Root() / "missing"));
  chmod(locked.c_str(), 0700);
}

}  // namespace
