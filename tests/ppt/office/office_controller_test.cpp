// The office controller against a real office: loading the wrapper library from
// the program folder, and the whole life of a document through the controller.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/text/program_paths.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/document_format.h"
#include "ppt/office/office_controller_factory.h"
#include "ppt/office/office_frame_services.h"
#include "ppt/office/office_process.h"
#include "ppt/office/office_state.h"
#include "ppt/office/ppt_red_erezad_controller.h"
#include "tests/ppt/office/office_fixture.h"
#include "tests/unowrap/own_office.h"

namespace fs = std::filesystem;

namespace orva::test {
namespace {

TEST(OfficeControllerValues, HundredthsOfMillimetresRoundHalfAwayFromZero) {
  const std::pair<int, int> cases[] = {{18, 1}, {17, 0}, {-18, -1}, {-17, 0}, {1270, 36}, {28000, 794}};
  for (const auto& [hundredths, points] : cases) {
    EXPECT_EQ(CPPTRedErezadController::HundredthMmToPoints(hundredths), points) << hundredths;
  }
}

TEST(OfficeControllerValues, SaveFormatFollowsTheExtensionInAnyCase) {
  const std::pair<const wchar_t*, int> cases[] = {
      {L"a.odp", 0},      {L"a.pptx", 2}, {L"a.ppt", 1}, {L"a.PPT", 1},     {L"a.Pptx", 2},
      {L"a.pptx.odp", 0}, {L"a.odp.pptx", 2}, {L"a.potx", 0}, {L"", 0}, {L"ppt", 0}};
  for (const auto& [path, format] : cases) EXPECT_EQ(DocumentFormatOfPath(path), format) << path;
}

TEST_F(OfficeControllerTest, WithoutTheLibraryEveryOperationFailsQuietly) {
  CPPTController& controller = MakeController();
  std::wstring title;
  EXPECT_FALSE(controller.New(title));
  const fs::path missing = Home() / "none.pptx";
  EXPECT_EQ(controller.Open(missing.wstring().c_str(), 0, 0), 0);
  EXPECT_EQ(controller.CountOpenPresentations(), 0);
  EXPECT_EQ(controller.Close(false), 1);
  EXPECT_TRUE(controller.QuitApplication());
}

TEST_F(OfficeControllerTest, ANewDocumentIsSavedInEachFormatReopenedAndClosedTwice) {
  PlaceLibrary("Deckedit");
  CPPTController& controller = MakeController();
  std::wstring title;
  g_bOfficeDocumentCreated = false;
  ASSERT_TRUE(controller.New(title));
  EXPECT_FALSE(title.empty());
  EXPECT_TRUE(g_bOfficeDocumentCreated.exchange(false)) << "the phones' next sync is told of the new document";
  EXPECT_EQ(g_nPPTAction.load(), PPTActionNone);
  EXPECT_EQ(controller.CountOpenPresentations(), 1);
  EXPECT_GE(controller.GetSlideCount(), 1);
  int width = 0, height = 0;
  ASSERT_TRUE(controller.GetSlideSize(width, height));
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);

  const wchar_t* names[] = {L"deck.odp", L"deck.pptx", L"DECK.PPT"};
  for (const wchar_t* name : names) {
    const std::wstring target = FromFsPath(Home()) + L"/" + name;
    EXPECT_EQ(controller.SaveAs(target.c_str(), true, 0), 1) << name;
    EXPECT_TRUE(fs::file_size(ToFsPath(target)) > 0) << name;
  }
  // An upper-case ".PPT" is still a PowerPoint 97 file (an OLE compound file).
  std::ifstream legacy(Home() / "DECK.PPT", std::ios::binary);
  char magic[4] = {};
  legacy.read(magic, 4);
  EXPECT_EQ(std::string(magic, 4), std::string("\xD0\xCF\x11\xE0", 4));
  EXPECT_EQ(controller.Close(false), 1);
  EXPECT_EQ(controller.CountOpenPresentations(), 0);
  EXPECT_EQ(controller.Close(false), 1);

  for (const wchar_t* name : names) {
    const std::wstring target = FromFsPath(Home()) + L"/" + name;
    ASSERT_EQ(controller.Open(target.c_str(), 0, 0), 1) << name;
    EXPECT_EQ(g_nPPTAction.load(), PPTActionNone);
    EXPECT_EQ(controller.GetPresentationFullName(false, 0), target) << name;
    EXPECT_EQ(controller.IsPresentationModified(false, 0), 0);
    EXPECT_EQ(controller.Close(false), 1) << name;
  }
}

// The frame's side of files and fonts, as the controller tells it.
class CRecordingFrameServices : public IOfficeFrameServices {
 public:
  void SetOpenFilePath(const std::wstring& path) override { openFiles.push_back(path); }
  bool DownloadMissingFonts(const std::wstring& fonts) override {
    fontLists.push_back(fonts);
    return false;
  }
  std::vector<std::wstring> openFiles;
  std::vector<std::wstring> fontLists;
};

TEST_F(OfficeControllerTest, MovingTheDocumentNamesItsNewFileAndOpeningOneAsksForItsFonts) {
  auto services = std::make_shared<CRecordingFrameServices>();
  SetOfficeFrameServices(services);
  PlaceLibrary("Deckedit");
  CPPTController& controller = MakeController();
  std::wstring title;
  ASSERT_TRUE(controller.New(title));
  const std::wstring copy = FromFsPath(Home()) + L"/copy.odp";
  const std::wstring moved = FromFsPath(Home()) + L"/moved.pptx";
  EXPECT_EQ(controller.SaveAs(copy.c_str(), true, 0), 1);
  EXPECT_TRUE(services->openFiles.empty()) << "a copy leaves the document where it was";
  EXPECT_EQ(controller.SaveAs(moved.c_str(), false, 0), 1);
  EXPECT_EQ(services->openFiles, std::vector<std::wstring>{moved});
  EXPECT_EQ(controller.GetPresentationFullName(false, 0), moved);
  EXPECT_EQ(controller.Close(false), 1);

  ASSERT_EQ(controller.Open(moved.c_str(), 0, 0), 1);
  ASSERT_EQ(services->fontLists.size(), 1u);
  EXPECT_FALSE(services->fontLists[0].empty());
  EXPECT_EQ(controller.SaveAndClose(copy.c_str(), true, false), 1);
  EXPECT_EQ(services->openFiles.back(), copy);
  EXPECT_EQ(controller.CountOpenPresentations(), 0) << "closed after saving";
  EXPECT_TRUE(Commands(kHostHiddenCommand).empty()) << "the program's own close is not the office's";
  SetOfficeFrameServices(nullptr);
}

// The office would hold a file loaded twice under one lock and save neither copy.
TEST_F(OfficeControllerTest, AFileOpenedBesideTheDocumentIsLoadedOnlyOnce) {
  PlaceLibrary("Deckedit");
  CPPTController& controller = MakeController();
  std::wstring title;
  ASSERT_TRUE(controller.New(title));
  const std::wstring deck = FromFsPath(Home()) + L"/deck.pptx";
  const std::wstring side = FromFsPath(Home()) + L"/side.odp";
  ASSERT_EQ(controller.SaveAs(side.c_str(), true, 0), 1);
  ASSERT_EQ(controller.SaveAs(deck.c_str(), false, 0), 1);
  const std::wstring own = OfficeState().CurrentKey();

  EXPECT_EQ(controller.Open(deck.c_str(), 1, 0), 1) << "the program's own document holds the file";
  EXPECT_TRUE(OfficeState().SideKeys().empty()) << "the program's own file was loaded again";
  EXPECT_EQ(controller.Open(side.c_str(), 1, 0), 1);
  ASSERT_EQ(OfficeState().SideKeys().size(), 1u) << "a file of its own opens beside the document";
  EXPECT_EQ(controller.Open(side.c_str(), 1, 0), 1);
  EXPECT_EQ(OfficeState().SideKeys().size(), 1u) << "the file beside was loaded again";
  EXPECT_EQ(OfficeState().CurrentKey(), own);

  // The office's close may already take the key off the list, so it is read before.
  const std::wstring sideKey = OfficeState().SideKeys().front();
  UNO::IUNODocuments* documents = OfficeState().application->GetDocuments();
  UNO::IUNODocument* opened = documents->FindDocument(sideKey.c_str());
  documents->CloseDocument(opened);
  OfficeState().ForgetClosed(sideKey);
  EXPECT_EQ(controller.Close(false), 1);
}

TEST_F(OfficeControllerTest, TheLibraryIsFoundInBinWhenDeckeditLacksIt) {
  PlaceLibrary("bin");
  CPPTController& controller = MakeController();
  std::wstring title;
  ASSERT_TRUE(controller.New(title));
  EXPECT_EQ(controller.CountOpenPresentations(), 1);
  EXPECT_EQ(controller.Close(false), 1);
}

TEST_F(OfficeControllerTest, AControllerOfAnotherThreadFindsTheOfficeStartedAndLoadsNothing) {
  PlaceLibrary("Deckedit");
  MakeController();
  const HMODULE library = OfficeState().library;
  ASSERT_NE(library, nullptr);
  fs::remove(Home() / "Deckedit" / "libCorvenu.so");
  std::unique_ptr<CPPTController> second;
  std::thread([&] { second = COfficeControllerFactory().CreateController(1); }).join();
  EXPECT_EQ(OfficeState().library, library);
  std::wstring title;
  ASSERT_TRUE(second->New(title)) << "it drives the office the first one started";
  EXPECT_EQ(m_controller->CountOpenPresentations(), 1) << "one office state for all";
  EXPECT_EQ(second->Close(false), 1);
}

// An office of the test's own, which it can end without harming the run's.
class OwnOfficeControllerTest : public OfficeControllerTest {
 protected:
  OwnOfficeControllerTest() { m_ownOffice = true; }
  void SetUp() override {
    OfficeControllerTest::SetUp();
    setenv("ORVASHOW_OFFICE_HEADLESS", "1", 1);
  }
  void TearDown() override {
    OfficeControllerTest::TearDown();
    unsetenv("ORVASHOW_OFFICE_HEADLESS");
  }
  // Ends the offices this process started, the way a crash would.
  static int KillOwnOffices() {
    const std::string mark = "orvashow_" + std::to_string(getpid()) + "_";
    int killed = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      // An office process may end while its record is read: that is no error.
      const std::string line = ProcessRecordOf(std::atoi(entry.path().filename().c_str()), "cmdline");
      if (line.find("soffice") == std::string::npos || line.find(mark) == std::string::npos) continue;
      if (kill(std::stoi(entry.path().filename().string()), SIGKILL) == 0) ++killed;
    }
    return killed;
  }
};

TEST_F(OwnOfficeControllerTest, AnOfficeThatDiedIsStartedAgainByTheNextNew) {
  PlaceLibrary("Deckedit");
  CPPTController& controller = MakeController();
  std::wstring title;
  ASSERT_TRUE(controller.New(title));
  ASSERT_EQ(controller.CountOpenPresentations(), 1);
  ASSERT_GT(KillOwnOffices(), 0);
  ASSERT_TRUE(PumpUntil([] { return !OwnOfficeRuns(); }));
  EXPECT_EQ(controller.GetSlideCount(), 0) << "a dead office gives failure values";
  ASSERT_TRUE(controller.New(title));
  EXPECT_TRUE(OwnOfficeRuns());
  EXPECT_GE(controller.GetSlideCount(), 1) << "the new document lives in the office started again";
}

TEST_F(OfficeControllerTest, OpeningWhatIsNoPresentationRegistersNothing) {
  PlaceLibrary("Deckedit");
  CPPTController& controller = MakeController();
  const fs::path text = Home() / "notes.bin";
  std::ofstream(text, std::ios::binary) << std::string("\x01\x02\x03garbage", 10);
  EXPECT_EQ(controller.Open(Home().wstring().c_str(), 0, 0), 0);
  EXPECT_EQ(controller.Open(text.wstring().c_str(), 0, 0), 0);
  EXPECT_EQ(controller.Open((Home() / "missing.pptx").wstring().c_str(), 0, 0), 0);
  EXPECT_EQ(g_nPPTAction.load(), PPTActionNone);
  EXPECT_EQ(controller.CountOpenPresentations(), 0);
}

TEST_F(OfficeControllerTest, TheManagerInOfficeModeHandsOutOfficeControllers) {
  PlaceLibrary("Deckedit");
  auto manager = std::make_unique<CPPTControllerManager>(1, std::make_shared<COfficeControllerFactory>());
  CPPTController* controller = manager->GetPPTController();
  ASSERT_NE(dynamic_cast<CPPTRedErezadController*>(controller), nullptr);
  std::wstring title;
  ASSERT_TRUE(controller->New(title));
  EXPECT_EQ(controller->CountOpenPresentations(), 1);
  EXPECT_EQ(controller->Close(false), 1);
  manager->StopThreads();
  EXPECT_TRUE(controller->QuitApplication());
}

}  // namespace
}  // namespace orva::test
