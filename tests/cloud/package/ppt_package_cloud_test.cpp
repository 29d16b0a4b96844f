// A pack's way into the teacher's drive against the loopback platform: the
// title query of the chapter, the free title it gives, the upload through the
// upload engine and the courseware document committed; nobody signed in,
// failures on the way, a retitle, and closing the upload dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cloud/package/ppt_package.h"
#include "cloud/tree/ui_language.h"
#include "tests/cloud/package/pack_doubles.h"
#include "tests/cloud/upload/upload_test_world.h"
#include "tests/support/cloudsim/teacher_drive_module.h"

namespace orva::test {
namespace {

using cloudsim::Reply;

const std::wstring kBase = L"lesson_打包文件";

class PptPackageCloudTest : public UploadWorld {
 protected:
  void SetUp() override {
    UploadWorld::SetUp();
    SetInterfaceTextSource([](int id) { return std::to_wstring(id); });
    m_pack = Local("lesson.zvpx", "PK pack bytes");
  }
  void TearDown() override {
    SetInterfaceTextSource(nullptr);
    UploadWorld::TearDown();
  }
  // Packs through the recording queue, which reports the written pack.
  void Pack(PackRecord* record) {
    m_package.PackAndUpload(L"/p/lesson.pptx", record);
    m_queue.Run(2, -1, m_pack);
  }
  bool Shown(const std::wstring& what) {
    return std::find(m_dialogs.shown.begin(), m_dialogs.shown.end(), what) != m_dialogs.shown.end();
  }
  bool Ended() {
    return PumpUntil([&] {
      return !m_dialogs.shown.empty() && (m_dialogs.shown.back() == L"uploaded" ||
                                          m_dialogs.shown.back().starts_with(L"upload failed:"));
    });
  }
  // The courseware documents the platform holds, by title.
  std::vector<std::string> CommittedTitles() const {
    std::vector<std::string> titles;
    for (const Json::Value& document : m_lifecycle.Documents("coursewares")) titles.push_back(document["title"].asString());
    std::sort(titles.begin(), titles.end());
    return titles;
  }

  cloudsim::TeacherDriveModule& m_drive = m_server.AddModule<cloudsim::TeacherDriveModule>(m_lifecycle);
  std::wstring m_pack;
  CRecordingQueue m_queue;
  CRecordingDialogs m_dialogs;
  CRecordingHost m_host;
  CPPTPackage m_package{m_queue, m_dialogs, m_host};
};

TEST_F(PptPackageCloudTest, AWrittenPackIsCommittedAsACoursewareOfTheChapter) {
  m_host.closeAfterPack = true;
  PackRecord record;
  Pack(&record);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(m_dialogs.shown, (std::vector<std::wstring>{L"packing", L"closed", L"uploading", L"uploaded"}));
  EXPECT_EQ(m_dialogs.uploadMaximum, 100);

  const auto queried = m_server.RequestsTo("/v0.6/coursewares/actions/query");
  ASSERT_EQ(queried.size(), 1u);
  EXPECT_EQ(queried[0].target,
            "/v0.6/coursewares/actions/query?words=lesson&limit=(0,99)&include=TI,LC,CG&category"
            "&relation=chapters/c2/ASSOCIATE&coverage=User/42/&category=$F010003&category=$F060005"
            "&category=$F010004");
  const auto addressed = m_server.RequestsTo("/v0.6/coursewares/none/uploadurl");
  ASSERT_EQ(addressed.size(), 1u);
  EXPECT_EQ(m_server.RequestsTo("/v0.1/upload").size(), 1u);

  const std::vector<Json::Value> committed = m_lifecycle.Documents("coursewares");
  ASSERT_EQ(committed.size(), 1u);
  const Json::Value& document = committed[0];
  const std::string uuid = document["identifier"].asString();
  EXPECT_EQ(m_server.RequestsTo("/v0.6/coursewares/" + uuid).at(0).method, "POST");
  EXPECT_EQ(document["title"].asString(), WideToUtf8(kBase));
  EXPECT_EQ(document["language"].asString(), "zh-cn");
  EXPECT_EQ(document["tech_info"]["source"]["format"].asString(), "zvf/cw-x");
  EXPECT_EQ(document["coverages"][0]["target"].asString(), "42");
  EXPECT_EQ(document["coverages"][0]["strategy"].asString(), "OWNER");
  EXPECT_EQ(document["relations"][0]["source"].asString(), "c2");
  EXPECT_EQ(document["relations"][0]["relation_type"].asString(), "ASSOCIATE");
  const Json::Value& requirements = document["tech_info"]["source"]["requirements"];
  ASSERT_EQ(requirements.size(), 2u) << document.toStyledString();
  EXPECT_EQ(requirements[0]["name"].asString(), "editor");
  EXPECT_EQ(requirements[1]["name"].asString(), "player");
  EXPECT_EQ(requirements[1]["value"].asString(), "microsoft office 2007+");

  EXPECT_EQ(record.packed, 1);
  EXPECT_EQ(record.committed, 1);
  EXPECT_FALSE(m_package.IsBusy());
  EXPECT_EQ(m_host.packDoneClose, 1) << "message 10030 after the commit";
}

TEST_F(PptPackageCloudTest, TheTitleIsNumberedOnlyByCoursewaresOfThePacksFormat) {
  // A presentation courseware of the same title leaves the title as it is.
  Json::Value office;
  office["identifier"] = "office-1";
  office["title"] = WideToUtf8(kBase);
  office["preview"] = Json::Value(Json::objectValue);
  office["tech_info"]["source"]["format"] = "application/vnd.ms-powerpoint";
  office["tech_info"]["source"]["location"] = "${ref-path}/edu/office.pptx";
  office["coverages"][0]["target_type"] = "User";
  office["coverages"][0]["target"] = "42";
  office["coverages"][0]["strategy"] = "OWNER";
  office["relations"][0]["source"] = "c2";
  office["relations"][0]["source_type"] = "chapters";
  m_lifecycle.AddResource("coursewares", "office-1", office);

  PackRecord record;
  Pack(&record);
  ASSERT_TRUE(Ended());
  // The packed record is committed again without another pack, now beside a pack of the base title.
  m_package.PackAndUpload(L"/p/lesson.pptx", &record);
  ASSERT_TRUE(Ended());
  m_package.PackAndUpload(L"/p/lesson.pptx", &record);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(m_queue.jobs.size(), 1u) << "the recorded pack is reused";
  EXPECT_EQ(CommittedTitles(), (std::vector<std::string>{WideToUtf8(kBase), WideToUtf8(kBase),
                                                         WideToUtf8(kBase + L"(1)"), WideToUtf8(kBase + L"(2)")}));
}

TEST_F(PptPackageCloudTest, TheTitleIsTheOpenFilesNameCutTo110Characters) {
  const std::wstring name(150, L'課');
  m_host.openFile = L"/p/" + name + L".pptx";
  PackRecord record;
  Pack(&record);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(m_package.Title(), name.substr(0, 110) + L"_打包文件");
  EXPECT_EQ(CommittedTitles(), (std::vector<std::string>{WideToUtf8(name.substr(0, 110) + L"_打包文件")}));
}

TEST_F(PptPackageCloudTest, NobodySignedInAsksTheCloudNothingUntilTheLoginContinuesTheRun) {
  m_user.userId = 0;
  PackRecord record;
  Pack(&record);
  EXPECT_EQ(m_dialogs.shown.back(), L"result:149000");
  EXPECT_TRUE(m_server.Requests().empty());

  m_user.userId = 42;
  EXPECT_TRUE(m_package.ContinueWithPackPath());
  ASSERT_TRUE(Ended());
  EXPECT_EQ(m_dialogs.shown.back(), L"uploaded");
  EXPECT_EQ(record.committed, 1);
}

TEST_F(PptPackageCloudTest, AFailureOnTheWayEndsTheRunOnTheUploadDialog) {
  const struct {
    const char* what;
    const char* method;
    std::string path;
    Reply reply;
    std::wstring shown;
    size_t uploads;
  } cases[] = {
      {"title query cut off", "GET", "/v0.6/coursewares/actions/query", Reply::Json(std::string(64, ' ')).CutAfter(1),
       L"upload failed:144007", 0},
      {"nothing stored", "POST", "/v0.1/upload", Reply::Json(R"({"path":"/x"})"), L"upload failed:122003", 1},
      {"commit refused", "POST", "/v0.6/coursewares/*", Reply::Json(R"({"code":"LC/NO"})", 400),
       L"upload failed:122003", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_server.ClearRequests();
    m_dialogs.shown.clear();
    m_server.Script(c.method, c.path, c.reply);
    PackRecord record{1, 0, m_pack};
    m_package.PackAndUpload(L"/p/lesson.pptx", &record);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(m_dialogs.shown.back(), c.shown);
    EXPECT_EQ(m_server.RequestsTo("/v0.1/upload").size(), c.uploads);
    EXPECT_EQ(record.committed, 0);
    EXPECT_TRUE(m_package.IsBusy()) << "the run waits on its dialog";
  }
  EXPECT_TRUE(m_lifecycle.Documents("coursewares").empty());
}

TEST_F(PptPackageCloudTest, ARetitleQueriesTenUnderTheNewTitleOrAStampedOne) {
  PackRecord record;
  Pack(&record);
  ASSERT_TRUE(Ended());
  m_server.ClearRequests();
  m_dialogs.shown.clear();
  EXPECT_TRUE(m_package.QueryPackageTitle(L"Unit & 1"));
  ASSERT_TRUE(Ended());
  const auto queried = m_server.RequestsTo("/v0.6/coursewares/actions/query");
  ASSERT_EQ(queried.size(), 1u);
  EXPECT_EQ(queried[0].Query("words"), "Unit & 1");
  EXPECT_EQ(queried[0].Query("limit"), "(0,10)");
  EXPECT_EQ(m_package.Title(), L"Unit & 1_打包文件");

  EXPECT_TRUE(m_package.QueryPackageTitle(L""));
  ASSERT_TRUE(PumpUntil([&] { return m_dialogs.shown.size() >= 4; }));
  const std::wstring stamped = m_package.Title();
  ASSERT_GT(stamped.size(), std::wstring(L"Unit & 1_打包文件_yyyymmdd_hhmmss").size() - 1);
  EXPECT_TRUE(stamped.starts_with(L"Unit & 1_打包文件_")) << WideToUtf8(stamped);
}

TEST_F(PptPackageCloudTest, ClosingTheUploadDialogCancelsTheRunWhereverItIs) {
  PackRecord record;
  Pack(&record);
  m_package.OnUploadDialogClosed();  // the title query is on its way
  EXPECT_FALSE(m_package.IsBusy());
  EXPECT_EQ(m_host.shownInFolder, (std::vector<std::wstring>{m_pack}));
  ASSERT_TRUE(PumpUntil([&] { return !m_server.RequestsTo("/v0.6/coursewares/actions/query").empty(); }));

  // During the upload: held at its address until the dialog is closed.
  m_server.Script("GET", "/v0.6/coursewares/none/uploadurl", Reply::Json("{}").Slow(std::chrono::milliseconds(300)));
  m_package.PackAndUpload(L"/p/lesson.pptx", &record);
  ASSERT_TRUE(PumpUntil([&] { return !m_server.RequestsTo("/v0.6/coursewares/none/uploadurl").empty(); }));
  m_package.OnUploadDialogClosed();

  // A run to the end afterwards is the only one that reaches the platform.
  m_dialogs.shown.clear();
  m_package.PackAndUpload(L"/p/lesson.pptx", &record);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(m_dialogs.shown.back(), L"uploaded");
  EXPECT_EQ(std::count(m_dialogs.shown.begin(), m_dialogs.shown.end(), L"uploaded"), 1);
  EXPECT_EQ(m_lifecycle.Documents("coursewares").size(), 1u);
  EXPECT_EQ(m_server.RequestsTo("/v0.1/upload").size(), 1u);
}

}  // namespace
}  // namespace orva::test
