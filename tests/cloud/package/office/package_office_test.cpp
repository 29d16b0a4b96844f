// A presentation of the shared headless office packed by the program's pack
// queue, whose worker's office controller writes the pack, then uploaded and
// committed to the loopback platform as a courseware of the chapter; the pack
// unpacked by the same queue and opened, and unpacked again while its
// presentation is open.
#include <gtest/gtest.h>

#include <filesystem>

#include "cloud/current/current_chapter.h"
#include "cloud/package/ppt_package.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/tree/ui_language.h"
#include "net/upload/upload_task_manager.h"
#include "app/services/host_mode_word.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/office_controller_factory.h"
#include "remote/jobs/ppt_pack.h"
#include "remote/jobs/ppt_pack_job_queue.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/cloud/package/pack_doubles.h"
#include "tests/cloud/upload/upload_test_world.h"
#include "tests/ppt/office/office_fixture.h"
#include "tests/ppt/recording_neighbours.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"
#include "tests/support/cloudsim/teacher_drive_module.h"
#include "tests/support/procedure_window.h"

namespace orva::test {
namespace {

// What the frame does with the pack queue's message 1725.
LRESULT PackFrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages other than the pack queue's progress go to the default handling. Without this
  // procedure the queue's posted progress would never be delivered and the dialogs would not move
  // on.
  if (message != kPackProgressMessage) return DefWindowProc(window, message, wParam, lParam);
  DeliverPackMessage(wParam);
  return 0;
}

LRESULT DeliverReply(WPARAM wParam, LPARAM lParam) { return CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam); }

// Opens the unpacked presentation in the office as the frame's controller would.
class COfficeHost : public CRecordingHost {
 public:
  // Holds a reference to the fixture's pointer and not its value: the host is built while that
  // pointer is still null, and SetUp fills it in later.
  explicit COfficeHost(CPPTController*& controller) : m_controller(controller) {}
  void OpenPresentation(const std::wstring& path) override {
    CRecordingHost::OpenPresentation(path);
    // Keeps the controller's result next to the path recorded by the base, so a test can tell a
    // requested opening from a successful one.
    opens.push_back(m_controller->Open(path.c_str(), 0, 0));
  }
  std::vector<int> opens;

 private:
  CPPTController*& m_controller;
};

// Joins a real office document, the program's pack queue and a loopback platform. Much of the
// program's state here is global and points at members of this fixture, so what SetUp installs has
// to be taken out again before the members are destroyed.
class PackageOfficeTest : public OfficeDocumentTest {
 protected:
  void SetUp() override {
    OfficeDocumentTest::SetUp();
    // A fatal failure in the base's SetUp returns only from that function, so it has to be asked
    // for here before the controller is used.
    if (HasFatalFailure()) return;
    m_office = m_controller.get();
    neighbours->cloud = FromFsPath(Home() / "ZVCloud");
    SetPPTNeighbours(neighbours);
    fs::create_directories(Home() / "bin");
    // The link needs its folder to exist, hence the order of these two calls.
    fs::create_symlink(RunFolder() / "bin" / "Unpaxo", Home() / "bin" / "Unpaxo");
    // Interface texts become their own number, which keeps the expected dialog texts independent
    // of any language.
    SetInterfaceTextSource([](int id) { return std::to_wstring(id); });
    // The queue's workers take their controllers from the program's manager.
    SetHostMode(1);
    CPPTControllerManager::SetDefaultFactory(std::make_shared<COfficeControllerFactory>());
    ASSERT_NE(CPPTControllerManager::GetInstance(), nullptr);
    // The queue reports to this window, whose procedure passes each progress message on while the
    // test pumps.
    CPPTPack::GetInstance()->SetMainWindow(m_packFrame.Window());
    g_bPPTEmbedded = true;

    m_engine.Initialize();
    m_engine.SetMainWindow(m_replies.Window());
    ZVCloudInitialize(&m_engine, &m_user);
    // Sends the platform's requests to the loopback server.
    PlatformHosts().lcHost = Utf8ToWide(m_server.Address());
    m_user.userId = 42;
    CUploadTaskManager::GetInstance()->Initialize();
    CUploadTaskManager::GetInstance()->SetMainWindow(m_replies.Window());
    // The tree is parsed and put in place before chapter c2 becomes the current one, under which
    // the courseware is to be committed.
    ASSERT_EQ(m_chapters.ParseChapters(Chapters(2)), 1);
    ReplaceChapterTree(&m_chapters);
    SetCurrentChapter(L"c2", L"", 0);
  }
  void TearDown() override {
    // The tree, the windows and the request list's pointers are cleared while the fixture's
    // members still exist, since a late reply or lookup would otherwise reach a destroyed object.
    // The base goes last, as it was set up first.
    ReplaceChapterTree(nullptr);
    CUploadTaskManager::GetInstance()->SetMainWindow(nullptr);
    CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
    SetInterfaceTextSource(nullptr);
    SetPPTNeighbours(nullptr);
    OfficeDocumentTest::TearDown();
  }
  // Waits for the dialogs to end on this state, or on a failure.
  bool Shows(const std::wstring& last) {
    // Counting first keeps a state left by an earlier step from ending the wait; only a dialog
    // shown from here on can do so.
    const size_t before = m_dialogs.shown.size();
    PumpUntil([&] {
      if (m_dialogs.shown.size() <= before) return false;
      const std::wstring& now = m_dialogs.shown.back();
      // Failures end the wait too, so a broken step is reported at once and not after the full
      // timeout. "unpack failed:127003" matches by its "failed:", wherever that stands.
      return now == last || now.find(L"failure:") == 0 || now.find(L"failed:") != std::wstring::npos;
    });
    // The wait's own result is not used: the last dialog decides, both after a failure and after a
    // timeout.
    return !m_dialogs.shown.empty() && m_dialogs.shown.back() == last;
  }

  std::shared_ptr<CCacheNeighbours> neighbours = std::make_shared<CCacheNeighbours>();
  // Null until SetUp takes it from the base's controller.
  CPPTController* m_office = nullptr;
  CProcedureWindow m_packFrame{L"PackageOfficeFrame", &PackFrameProcedure};
  cloudsim::CReplyWindow m_replies{&DeliverReply};
  cloudsim::CloudServer m_server;
  // One store serves the lifecycle and the content module, so both work on the same content.
  // Members are built in the order of declaration, so the store and the server must stay above the
  // modules, and the lifecycle module above the drive that takes it.
  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
  cloudsim::LifecycleAssetsModule& m_lifecycle = m_server.AddModule<cloudsim::LifecycleAssetsModule>(m_store);
  cloudsim::ContentModule& m_content = m_server.AddModule<cloudsim::ContentModule>(m_store);
  cloudsim::TeacherDriveModule& m_drive = m_server.AddModule<cloudsim::TeacherDriveModule>(m_lifecycle);
  CTestAccount m_user;
  CHttpTaskManager m_engine;
  CChapterTree m_chapters;
  CPPTPackJobQueue m_queue{*CPPTPack::GetInstance()};
  CRecordingDialogs m_dialogs;
  COfficeHost m_host{m_office};
  // Keeps references to the queue, the dialogs and the host, so it is declared after them and
  // destroyed before them.
  CPPTPackage m_package{m_queue, m_dialogs, m_host};
};

// Follows one deck through saving, packing, upload, commit and unpacking, each step using what the
// one before left behind. The assertions between the steps are fatal because later steps have no
// meaning without the pack.
TEST_F(PackageOfficeTest, AnOfficeDeckIsPackedCommittedAndOpenedFromItsPack) {
  const fs::path deck = Home() / "lesson" / "lesson.pptx";
  fs::create_directories(deck.parent_path());
  // The pack is made from a file, so the open document is first written to disk.
  ASSERT_EQ(m_office->SaveAs(FromFsPath(deck).c_str(), false, 0), 1);

  m_host.closeAfterPack = true;
  PackRecord record;
  // An empty path asks for the default place, which the checks below find in the deck's own
  // folder.
  m_package.SetPackPath(L"");
  m_package.PackAndUpload(FromFsPath(deck), &record);
  ASSERT_TRUE(Shows(L"uploaded")) << ::testing::PrintToString(m_dialogs.shown);
  // Compares the whole sequence, so a repeated or additional dialog fails as surely as a missing
  // one.
  EXPECT_EQ(m_dialogs.shown, (std::vector<std::wstring>{L"packing", L"closed", L"uploading", L"uploaded"}));
  ASSERT_EQ(record.packed, 1);
  EXPECT_EQ(ToFsPath(record.packPath).parent_path(), deck.parent_path()) << "the default pack lies beside the deck";
  EXPECT_EQ(ToFsPath(record.packPath).extension(), ".zvpx");
  EXPECT_EQ(m_dialogs.maximum, m_dialogs.value) << "the progress ends at slides plus one";
  EXPECT_EQ(m_server.RequestsTo("/v0.6/coursewares/actions/query").size(), 1u);
  const std::vector<Json::Value> committed = m_lifecycle.Documents("coursewares");
  ASSERT_EQ(committed.size(), 1u);
  // The title is the deck's file name without its extension, followed by a fixed suffix:
  // lesson.pptx gives lesson_打包文件.
  EXPECT_EQ(committed[0]["title"].asString(), "lesson_打包文件");
  EXPECT_EQ(committed[0]["tech_info"]["source"]["format"].asString(), "zvf/cw-x");
  EXPECT_EQ(record.committed, 1);
  EXPECT_EQ(m_host.packDoneClose, 1);

  m_package.Unpack(record.packPath);
  ASSERT_TRUE(Shows(L"unpack closed")) << ::testing::PrintToString(m_dialogs.shown);
  ASSERT_EQ(m_host.opened.size(), 1u);
  EXPECT_EQ(ToFsPath(m_host.opened[0]).filename(), "lesson.pptx");
  EXPECT_TRUE(fs::exists(ToFsPath(m_host.opened[0])));
  EXPECT_EQ(m_host.opens, (std::vector<int>{1}));
  EXPECT_EQ(m_package.OutputPath(), record.packPath) << "a later pack writes back into its pack";

  // The presentation from the first unpacking is still open in the office, so the same pack cannot
  // be unpacked over it. The host must close its shade and must not be asked to open anything,
  // which leaves the number of opened paths at 1.
  m_package.Unpack(record.packPath);
  ASSERT_TRUE(Shows(L"unpack failed:127003")) << ::testing::PrintToString(m_dialogs.shown);
  EXPECT_EQ(m_host.shadeClosed, 1);
  EXPECT_EQ(m_host.opened.size(), 1u);
}

}  // namespace
}  // namespace orva::test
