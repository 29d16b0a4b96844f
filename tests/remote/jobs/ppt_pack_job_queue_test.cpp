// The packaging driver on the program's own pack queue: its pack and unpack
// jobs reach the worker's controller with the presentation and the wanted
// pack path, and the queue's reports through the frame window reach the
// driver's progress, result and open steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cloud/package/pack_dialogs.h"
#include "cloud/package/ppt_package.h"
#include "cloud/tree/ui_language.h"
#include "ppt/pack/pack_results.h"
#include "remote/jobs/ppt_pack_job_queue.h"
#include "tests/cloud/package/pack_doubles.h"
#include "tests/remote/jobs/job_fixture.h"

namespace orva::test {
namespace {

// Packs copy the presentation to the wanted pack after two slides; unpacks give
// the presentation inside, or report it open already for a pack named "open".
class CCopyingController : public CJobController {
 public:
  int PackAllResource(HWND window, PackJob* job, const wchar_t* path) override {
    job->m_nResult = 2;
    ReportPackProgress(window, *job, kPackStateCounted);
    for (int slide = 0; slide < 2; ++slide) ReportPackProgress(window, *job, kPackStateWorking);
    std::filesystem::copy_file(ToFsPath(path), ToFsPath(job->m_strTargetPath));
    job->m_strPath = job->m_strTargetPath;
    return kPackWritten;
  }
  int UnPackAllResource(HWND window, PackJob* job, const wchar_t* path) override {
    job->m_nResult = 1;
    ReportPackProgress(window, *job, kPackStateCounted);
    if (ToFsPath(path).stem() == "open") return kUnpackAlreadyOpen;
    job->m_strPath = std::wstring(path) + L".pptx";
    return kUnpackSaved;
  }
};

class CCopyingFactory : public IPPTControllerFactory {
 public:
  std::unique_ptr<CPPTController> CreateController(int) override { return std::make_unique<CCopyingController>(); }
};

class PackJobQueueTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    CPPTControllerManager::SetDefaultFactory(std::make_shared<CCopyingFactory>());
    ASSERT_NE(CPPTControllerManager::GetInstance(), nullptr);
    CPPTPack::GetInstance()->SetMainWindow(frame.Window());
    g_bPPTEmbedded = true;
  }
  void TearDown() override {
    g_bPPTEmbedded = false;
    ProgramFolderTest::TearDown();
  }
  std::wstring File(const std::string& name) {
    std::ofstream(Root() / name) << "deck";
    return FromFsPath(Root() / name);
  }
  bool Waiting(size_t shown) {
    return PumpMessagesUntil([&] { return m_dialogs.shown.size() >= shown; });
  }

  CProcedureWindow frame{L"PackJobQueueFrame", &FrameProcedure};
  CPPTPackJobQueue m_queue{*CPPTPack::GetInstance()};
  CRecordingDialogs m_dialogs;
  CRecordingHost m_host;
  CPPTPackage m_package{m_queue, m_dialogs, m_host};
};

TEST_F(PackJobQueueTest, APackIsWrittenWhereTheDriverAsksAndRecorded) {
  const std::wstring pack = FromFsPath(Root() / "out.zvpx");
  m_package.SetPackPath(pack);
  PackRecord record;
  m_package.PackAndUpload(File("lesson.pptx"), &record);
  // Nobody is signed in: the run stops at the first check after the pack.
  ASSERT_TRUE(Waiting(2));
  EXPECT_EQ(m_dialogs.shown, (std::vector<std::wstring>{L"packing", L"result:" + InterfaceText(149000)}));
  EXPECT_EQ(m_dialogs.maximum, 3);
  EXPECT_EQ(m_dialogs.value, 3);
  EXPECT_TRUE(std::filesystem::exists(ToFsPath(pack)));
  EXPECT_EQ(record.packed, 1);
  EXPECT_EQ(record.packPath, pack);
}

TEST_F(PackJobQueueTest, AnUnpackOpensItsPresentationOrShowsItOpenAlready) {
  const std::wstring pack = File("course.zvpx");
  m_package.Unpack(pack);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !m_host.opened.empty(); }));
  EXPECT_EQ(m_host.opened, (std::vector<std::wstring>{pack + L".pptx"}));
  EXPECT_EQ(m_package.OutputPath(), pack);

  m_package.Unpack(File("open.zvpx"));
  ASSERT_TRUE(PumpMessagesUntil([&] { return m_host.shadeClosed == 1; }));
  EXPECT_EQ(m_dialogs.shown.back(), L"unpack failed:" + InterfaceText(127003));
}

}  // namespace
}  // namespace orva::test
