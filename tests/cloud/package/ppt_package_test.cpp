// The pack driver against a recording job queue, dialogs and frame: packs and
// their reuse, the checks before the cloud commit, pack and unpack failures
// with their texts, a dialog closed mid-run, and the courseware titles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cloud/cloud_request_list.h"
#include "cloud/package/ppt_package.h"
#include "cloud/package/unique_title.h"
#include "cloud/tree/ui_language.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/cloud/package/pack_doubles.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

TEST(UniqueTitleTest, TheSmallestFreeNumberFollowsATakenBase) {
  const std::wstring base = L"Unit1_打包文件";
  const struct {
    std::vector<std::wstring> existing;
    std::wstring title;
  } cases[] = {
      {{}, base},
      {{L"Unit2_打包文件", L"Unit1"}, base},
      {{base}, base + L"(1)"},
      {{base, base + L"(2)"}, base + L"(1)"},
      {{base, base + L"(1)", base + L"(2)"}, base + L"(3)"},
      {{base, base + L"(1)", base + L"(3)"}, base + L"(2)"},
      {{base + L"(x)"}, base + L"(1)"},
      {{base + L"(0)", base + L"(-2)"}, base + L"(1)"},
      {{base + L"(2)", base + L"(3)"}, base + L"(1)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeUniqueTitle(L"Unit1", c.existing), c.title) << c.existing.size();
  }
}

TEST(UniqueTitleTest, TheRetitleStampIsTheTimeInUtcPlusEight) {
  // 2026-12-31 20:30:05 UTC is the next day in UTC+8.
  EXPECT_EQ(PackTitleTimeStamp(1798749005), L"_20270101_043005");
}

TEST(UniqueTitleTest, AResultCodeIsFilledInWithoutFormatting) {
  EXPECT_EQ(FillResultCode(L"打包失败(%d)", 7), L"打包失败(7)");
  EXPECT_EQ(FillResultCode(L"failed %s %n", 2), L"failed %s %n (2)");
}

class PptPackageTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    SetInterfaceTextSource([](int id) { return id == 127017 || id == 127018 ? L"code %d" : std::to_wstring(id); });
    CCloudRequestList::GetInstance()->Attach(nullptr, &m_user);
  }
  void TearDown() override {
    CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
    SetInterfaceTextSource(nullptr);
    ProgramFolderTest::TearDown();
  }

  CTestAccount m_user;
  CRecordingQueue m_queue;
  CRecordingDialogs m_dialogs;
  CRecordingHost m_host;
  CPPTPackage m_package{m_queue, m_dialogs, m_host};
};

TEST_F(PptPackageTest, AWrittenPackIsRecordedAndNobodySignedInStopsBeforeTheCloud) {
  PackRecord record;
  m_package.SetPackPath(L"/out/lesson.zvpx");
  EXPECT_EQ(m_package.PackAndUpload(L"/p/lesson.pptx", &record), 0);
  ASSERT_EQ(m_queue.jobs.size(), 1u);
  EXPECT_TRUE(m_queue.jobs[0]->pack);
  EXPECT_EQ(m_queue.jobs[0]->input, L"/p/lesson.pptx");
  EXPECT_EQ(m_queue.jobs[0]->output, L"/out/lesson.zvpx");
  EXPECT_TRUE(m_package.IsBusy());
  m_queue.Run(3, -1, L"/out/lesson.zvpx");
  EXPECT_EQ(m_dialogs.maximum, 4);
  EXPECT_EQ(m_dialogs.value, 4);
  EXPECT_EQ(record.packed, 1);
  EXPECT_EQ(record.packPath, L"/out/lesson.zvpx");
  EXPECT_EQ(m_package.PackPath(), L"/out/lesson.zvpx");
  EXPECT_EQ(m_dialogs.shown, (std::vector<std::wstring>{L"packing", L"result:149000"}));

  m_user.userId = 42;
  EXPECT_FALSE(m_package.ContinueWithPackPath());
  EXPECT_EQ(m_dialogs.shown.back(), L"refused:149001") << "no current chapter";
}

TEST_F(PptPackageTest, APackedRecordIsReusedWithoutAnotherPack) {
  PackRecord record{1, 1, L"/out/old.zvpx"};
  m_package.PackAndUpload(L"/p/lesson.pptx", &record);
  EXPECT_TRUE(m_queue.jobs.empty());
  EXPECT_EQ(m_package.PackPath(), L"/out/old.zvpx");
  EXPECT_EQ(m_dialogs.shown, (std::vector<std::wstring>{L"packing", L"result:149000"}));
}

TEST_F(PptPackageTest, PackFailuresShowTheirTexts) {
  const struct {
    int code;
    std::vector<std::wstring> files;
    std::wstring text;
  } cases[] = {
      {50, {L"/v/a.mp4", L"/v/b.apk"}, L"failure:148004"},
      {10, {}, L"failure:127020"},
      {7, {}, L"failure:code 7"},
      {0, {}, L"failure:code 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    PackRecord record;
    m_dialogs.shown.clear();
    m_package.PackAndUpload(L"/p/lesson.pptx", &record);
    m_queue.Run(2, c.code, L"", c.files);
    EXPECT_EQ(m_dialogs.shown, (std::vector<std::wstring>{L"packing", L"closed", c.text}));
    EXPECT_EQ(m_dialogs.failedFiles, c.files);
    EXPECT_EQ(record.packed, 0);
  }
}

TEST_F(PptPackageTest, ClosingThePackingDialogCancelsTheRunAndShowsThePack) {
  m_host.closeAfterPack = true;
  m_package.PackAndUpload(L"/p/lesson.pptx", nullptr);
  m_package.OnPackDialogClosed(L"CancelBtn");
  EXPECT_EQ(m_queue.cancelled, (std::vector<int>{1}));
  EXPECT_FALSE(m_package.IsBusy());
  EXPECT_EQ(m_host.packDoneClose, 1);
  m_queue.Run(2, -1, L"/out/lesson.zvpx");
  EXPECT_EQ(m_package.PackPath(), L"") << "the cancelled run's result does nothing";
  EXPECT_TRUE(m_host.shownInFolder.empty());

  PackRecord record{1, 0, L"/out/kept.zvpx"};
  m_package.PackAndUpload(L"/p/lesson.pptx", &record);
  m_package.OnPackDialogClosed(L"closebtn");
  EXPECT_EQ(m_host.shownInFolder, (std::vector<std::wstring>{L"/out/kept.zvpx"}));
}

TEST_F(PptPackageTest, AnUnpackOpensItsPresentationOrSaysWhyNot) {
  m_package.Unpack(L"/d/course.zvpx");
  ASSERT_EQ(m_queue.jobs.size(), 1u);
  EXPECT_FALSE(m_queue.jobs[0]->pack);
  EXPECT_EQ(m_queue.jobs[0]->input, L"/d/course.zvpx");
  m_queue.Run(4, -1, L"/cache/PPTTemp/md5/course.pptx");
  EXPECT_EQ(m_host.opened, (std::vector<std::wstring>{L"/cache/PPTTemp/md5/course.pptx"}));
  EXPECT_EQ(m_package.OutputPath(), L"/d/course.zvpx") << "a later pack writes back into the pack";

  const struct {
    int code;
    std::wstring text;
  } failures[] = {{51, L"unpack failed:127003"}, {2, L"unpack failed:code 2"}};
  for (const auto& failure : failures) {
    m_package.Unpack(L"/d/course.zvpx");
    m_queue.Run(1, failure.code, L"");
    EXPECT_EQ(m_dialogs.shown.back(), failure.text);
  }
  EXPECT_EQ(m_host.shadeClosed, 2);

  m_package.UnpackAndNotify(L"/d/course.zvpx", nullptr);
  m_queue.Run(1, -1, L"/cache/other.pptx");
  std::wstring told;
  m_package.UnpackAndNotify(L"/d/course.zvpx", [&](const std::wstring& path) { told = path; });
  m_queue.Run(1, -1, L"/cache/told.pptx");
  EXPECT_EQ(told, L"/cache/told.pptx");
  EXPECT_EQ(m_host.opened.size(), 1u) << "a notified unpack is not opened";
}

}  // namespace
}  // namespace orva::test
