// The options dialog, each of its tabs shown in turn, made from the run
// folder's skins and language tables in each shipped language, and checked for
// every text it asked for and did not find.
#include <gtest/gtest.h>

#include "platform/dui/language.h"
#include "platform/dui/resource_misses.h"
#include "platform/win/display.h"
#include "tests/account/options/options_dialog_fixture.h"
#include "tests/resources/shipped_files.h"

namespace orva::test {
namespace {

class ShippedOptionsTest : public OptionsDialogTest, public ::testing::WithParamInterface<const wchar_t*> {
 protected:
  void SetUp() override {
    OptionsDialogTest::SetUp();
    ASSERT_TRUE(DuiLib::CLanguage::Load((RunFolder() / "language" / "").wstring().c_str(), GetParam()));
    DuiLib::CResourceMisses::Clear();
  }
};

TEST_P(ShippedOptionsTest, EveryTabFindsEveryText) {
  Open();
  for (const wchar_t* tab : {L"setting_SavePath", L"setting_Individuation", L"setting_Convention", L"setting_UNOSwitch",
                             L"setting_Advanced"}) {
    ShowTab(tab);
    orva::win::CaptureWindow(m_dialogWindow);
  }
  EXPECT_TRUE(MissesOf(L"text ").empty()) << Listed(MissesOf(L"text "));
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedOptionsTest, ::testing::ValuesIn(kShippedLanguages));

}  // namespace
}  // namespace orva::test
