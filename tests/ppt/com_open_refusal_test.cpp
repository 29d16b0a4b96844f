// Opening over a changed lesson on the in-memory host, through the manager's
// open command as the frame sends it: a file the host would not take (its own
// document cut short, another program's document, a real presentation) is
// refused before anything is closed, for its reason, and the lesson stays
// with its changes; a whole document of the host opens in its
// place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/text/program_paths.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/manager/presentation_file_check.h"
#include "tests/ppt/host_controller_fixture.h"
#include "tests/ppt/open_command.h"
#include "tests/ppt/recording_controller.h"
#include "tests/support/host_document.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

class ComOpenRefusalTest : public HostControllerTest {
 protected:
  void SetUp() override {
    HostControllerTest::SetUp();
    manager = std::make_unique<CPPTControllerManager>(0, std::make_shared<CRecordingFactory>());
  }
  void TearDown() override {
    manager.reset();
    HostControllerTest::TearDown();
  }
  int Open(const fs::path& path) { return RunOpenCommand(*manager, *controller, path); }
  static fs::path Written(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::unique_ptr<CPPTControllerManager> manager;
};

TEST_F(ComOpenRefusalTest, EachFileTheHostWouldNotTakeLeavesTheChangedLessonOpenAndAWholeOneOpens) {
  PowerPoint::_Presentation lesson = Presentation(3);
  lesson.PutSaved(msoFalse);
  const fs::path folder = Home() / "课件 第一课";
  const struct {
    const char* what;
    fs::path file;
    int problem;
  } refused[] = {
      {"the host's document cut short", Written(folder / "残缺 的课.pptx", std::string(kEmptyHostDocument, 30)),
       open_problem::kDamaged},
      {"another program's document", Written(folder / "other.pptx", R"({"kind":"notes"})"), open_problem::kDamaged},
      {"a real presentation", Written(folder / "real.pptx", std::string("PK\x03\x04", 4) + "rest"),
       open_problem::kNeedsOfficeSuite},
      {"an empty file", Written(folder / "empty.pptx", ""), open_problem::kEmpty},
  };
  for (const auto& file : refused) {
    SCOPED_TRACE(file.what);
    EXPECT_EQ(Open(file.file), 0);
    EXPECT_EQ(FindOpenProblem(FromFsPath(file.file), 0), file.problem);
    ASSERT_EQ(app.GetPresentations().GetCount(), 1);
    EXPECT_EQ(app.GetActivePresentation().GetSlides().GetCount(), 3) << "the lesson is still open";
    EXPECT_EQ(app.GetActivePresentation().GetSaved(), msoFalse) << "with its changes";
  }

  lesson.PutSaved(msoTrue);
  EXPECT_EQ(Open(Written(folder / "新 的课.pptx", kEmptyHostDocument)), 1);
  ASSERT_EQ(app.GetPresentations().GetCount(), 1);
  EXPECT_EQ(app.GetActivePresentation().GetSlides().GetCount(), 0);
}

}  // namespace
}  // namespace orva::test
