// Which option boxes the search page may show: three are governed by
// [SearchOptions] of the settings file, read without regard to case.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "core/files/profile_file.h"
#include "core/text/program_paths.h"
#include "resource/search/search_options.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class SearchOptionsTest : public ProgramFolderTest {
 protected:
  static CProfileFile Settings() { return CProfileFile(ProgramPath(L"Setting\\Config.ini")); }
};

TEST_F(SearchOptionsTest, GovernedBoxesFollowTheirKeyAndAFalseOrMissingOneIsWrittenBack) {
  Settings().WriteString(L"SearchOptions", L"boxelectbook", L"TRUE");
  Settings().WriteString(L"SearchOptions", L"boxSubjectTool", L"False");
  const struct {
    const wchar_t* box;
    bool shown;
    const wchar_t* stored;  // the key afterwards
  } cases[] = {
      {L"boxelectbook", true, L"TRUE"},
      {L"boxSubjectTool", false, L"false"},
      {L"boxSchoolBasedResource", false, L"false"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSearchOptionEnabled(c.box), c.shown) << std::string(c.box, c.box + std::wcslen(c.box));
    EXPECT_EQ(Settings().GetString(L"SearchOptions", c.box, L"(missing)"), c.stored);
  }
  EXPECT_TRUE(IsSearchOptionEnabled(L"boxcourse")) << "other boxes are not governed";
  EXPECT_EQ(Settings().GetString(L"SearchOptions", L"boxcourse", L"(missing)"), L"(missing)");
}

}  // namespace
}  // namespace orva::test
