// The interactive tools' catalogue: the program's own tools as shipped, then
// the classroom plug-in's from a fixture file, with their rejections and titles.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/settings/app_settings.h"
#include "classroom/catalogue/interact_tool_config.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// Starts each test with the program's own catalogue in a fresh folder and English texts loaded.
// The plug-in's file is left out, so a test that wants its tools has to install it before calling
// Load().
class InteractToolConfigTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    GetAppSettings()->language = 1;
    ASSERT_TRUE(DuiLib::CLanguage::Load((RunFolder() / "language" / "").wstring().c_str(), L"en_US"));
    const fs::path own = ToFsPath(ProgramPath(L"bin\\Config\\interacts"));
    fs::create_directories(own);
    fs::copy_file(RunFolder() / "bin" / "Config" / "interacts" / "interacts.txt", own / "interacts.txt");
  }
  void TearDown() override {
    // The settings outlive the fixture, so the language goes back to 0 for the tests that follow.
    GetAppSettings()->language = 0;
    ProgramFolderTest::TearDown();
  }
  static void InstallPlugInCatalogue() {
    const fs::path folder = ToFsPath(ProgramPath(L"bin\\plugins\\kyr\\resource"));
    fs::create_directories(folder);
    fs::copy_file(fs::path(ORVA_CATALOGUE_DATA) / "kyr_toolbar.json", folder / "kyr_toolbar.json");
  }
  static std::vector<int> IdsOf(const InteractToolConfig& catalogue) {
    std::vector<int> ids;
    for (const InteractToolHandle& tool : catalogue.Tools()) ids.push_back(tool->kyr_id);
    return ids;
  }
};

TEST_F(InteractToolConfigTest, WithoutThePlugInTheLoadFailsAndTheOwnToolsStay) {
  InteractToolConfig catalogue;
  // False tells of the plug-in's missing file only: the own tools have been read by then and stay
  // usable.
  EXPECT_FALSE(catalogue.Load());
  // This order is not sorted by id, so it has to be kept as it is.
  EXPECT_EQ(IdsOf(catalogue), (std::vector<int>{105, 112, 100, 101, 102, 109}));
  EXPECT_EQ(catalogue.Tools()[0]->text, L"Timer");
  EXPECT_FALSE(catalogue.Tools()[0]->is_kyr);
}

TEST_F(InteractToolConfigTest, ThePlugInsToolsFollowWithTheirTitles) {
  InstallPlugInCatalogue();
  InteractToolConfig catalogue;
  ASSERT_TRUE(catalogue.Load());
  // "4" is given as a text and 7 is a test tool: neither is taken.
  EXPECT_EQ(IdsOf(catalogue), (std::vector<int>{105, 112, 100, 101, 102, 109, 3, 11, 6, 8}));
  // The six own tools take indexes 0 to 5, so the plug-in's begin at 6. Index 8, the tool with id
  // 6, is taken although its title is empty.
  struct SCase {
    size_t index;
    const wchar_t* title;
    bool isKyr;
  } cases[] = {{6, L"Vote", true}, {7, L"Toolbox", true}, {8, L"", true}, {9, L"Subject", true}};
  for (const SCase& c : cases) {
    EXPECT_EQ(catalogue.Tools()[c.index]->text, c.title) << c.index;
    EXPECT_EQ(catalogue.Tools()[c.index]->is_kyr, c.isKyr) << c.index;
  }
  EXPECT_FALSE(catalogue.Tools()[9]->use_i18n);
}

}  // namespace
}  // namespace orva::test
