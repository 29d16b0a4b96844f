// The office controller against a real office: loading the wrapper library from
// the program folder, and the whole life of a document through the controller.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/text/program_paths.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/document_format.h"
#include "ppt/office/office_controller_factory.h"
#include "ppt/office/ppt_red_erezad_controller.h"

namespace fs = std::filesystem;

namespace {

std::string SharedOfficePipe() {
  std::ifstream file(fs::path(OFFICE_STATE_DIR) / "pipe");
  std::string pipe;
  std::getline(file, pipe);
  return pipe;
}

// A program folder of the test's own, holding the library where the layout asks.
class OfficeControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_home = fs::temp_directory_path() / ("orva-office-" + std::to_string(getpid()));
    fs::remove_all(m_home);
    fs::create_directories(m_home);
    setenv("ORVASHOW_HOME", m_home.c_str(), 1);
    const std::string pipe = SharedOfficePipe();
    ASSERT_FALSE(pipe.empty()) << "the shared office was never started";
    setenv("ORVASHOW_OFFICE_PIPE", pipe.c_str(), 1);
  }
  void TearDown() override {
    if (m_controller) m_controller->QuitApplication();
    m_controller.reset();
    fs::remove_all(m_home);
  }

  void PlaceLibrary(const char* folder) {
    fs::create_directories(m_home / folder);
    fs::copy_file(CORVENU_LIBRARY, m_home / folder / "libCorvenu.so");
  }
  CPPTController& MakeController() {
    m_controller = COfficeControllerFactory().CreateController(1);
    return *m_controller;
  }

  fs::path m_home;
  std::unique_ptr<CPPTController> m_controller;
};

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
  const fs::path missing = m_home / "none.pptx";
  EXPECT_EQ(controller.Open(missing.wstring().c_str(), 0, 0), 0);
  EXPECT_EQ(controller.CountOpenPresentations(), 0);
  EXPECT_EQ(controller.Close(false), 1);
  EXPECT_TRUE(controller.QuitApplication());
}

TEST_F(OfficeControllerTest, ANewDocumentIsSavedInEachFormatReopenedAndClosedTwice) {
  PlaceLibrary("Deckedit");
  CPPTController& controller = MakeController();
  std::wstring title;
  ASSERT_TRUE(controller.New(title));
  EXPECT_FALSE(title.empty());
  EXPECT_EQ(g_nPPTAction.load(), PPTActionNone);
  EXPECT_EQ(controller.CountOpenPresentations(), 1);
  EXPECT_GE(controller.GetSlideCount(), 1);
  int width = 0, height = 0;
  ASSERT_TRUE(controller.GetSlideSize(width, height));
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);

  const wchar_t* names[] = {L"deck.odp", L"deck.pptx", L"DECK.PPT"};
  for (const wchar_t* name : names) {
    const std::wstring target = FromFsPath(m_home) + L"/" + name;
    EXPECT_EQ(controller.SaveAs(target.c_str(), true, 0), 1) << name;
    EXPECT_TRUE(fs::file_size(ToFsPath(target)) > 0) << name;
  }
  // An upper-case ".PPT" is still a PowerPoint 97 file (an OLE compound file).
  std::ifstream legacy(m_home / "DECK.PPT", std::ios::binary);
  char magic[4] = {};
  legacy.read(magic, 4);
  EXPECT_EQ(std::string(magic, 4), std::string("\xD0\xCF\x11\xE0", 4));
  EXPECT_EQ(controller.Close(false), 1);
  EXPECT_EQ(controller.CountOpenPresentations(), 0);
  EXPECT_EQ(controller.Close(false), 1);

  for (const wchar_t* name : names) {
    const std::wstring target = FromFsPath(m_home) + L"/" + name;
    ASSERT_EQ(controller.Open(target.c_str(), 0, 0), 1) << name;
    EXPECT_EQ(g_nPPTAction.load(), PPTActionNone);
    EXPECT_EQ(controller.GetPresentationFullName(false, 0), target) << name;
    EXPECT_EQ(controller.IsPresentationModified(false, 0), 0);
    EXPECT_EQ(controller.Close(false), 1) << name;
  }
}

TEST_F(OfficeControllerTest, TheLibraryIsFoundInBinWhenDeckeditLacksIt) {
  PlaceLibrary("bin");
  CPPTController& controller = MakeController();
  std::wstring title;
  ASSERT_TRUE(controller.New(title));
  EXPECT_EQ(controller.CountOpenPresentations(), 1);
  EXPECT_EQ(controller.Close(false), 1);
}

TEST_F(OfficeControllerTest, OpeningWhatIsNoPresentationRegistersNothing) {
  PlaceLibrary("Deckedit");
  CPPTController& controller = MakeController();
  const fs::path text = m_home / "notes.bin";
  std::ofstream(text, std::ios::binary) << std::string("\x01\x02\x03garbage", 10);
  EXPECT_EQ(controller.Open(m_home.wstring().c_str(), 0, 0), 0);
  EXPECT_EQ(controller.Open(text.wstring().c_str(), 0, 0), 0);
  EXPECT_EQ(controller.Open((m_home / "missing.pptx").wstring().c_str(), 0, 0), 0);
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
  EXPECT_TRUE(controller->QuitApplication());
  manager->StopThreads();
}

}  // namespace
