// The start-up steps that weigh settings and the teacher's answers: the
// start-up password and whether automatic login stays.
#include <gtest/gtest.h>

#include <string>

#include "app/services/startup_password.h"
#include "app/settings/app_settings.h"
#include "app/shell/startup_steps.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

struct SAnsweringPassword : IStartupPasswordDialog {
  int ShowModal(const std::wstring& title) override {
    shown.push_back(title);
    return answer;
  }
  int answer = 1;
  std::vector<std::wstring> shown;
};

class StartupStepsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    StartupPasswordSlot::Install(&dialog);
  }
  void TearDown() override {
    StartupPasswordSlot::Install(nullptr);
    ProgramFolderTest::TearDown();
  }
  SAnsweringPassword dialog;
};

TEST_F(StartupStepsTest, ThePasswordAnswerDecidesWhetherToGoOnAndWhetherToLogInAutomatically) {
  CAppSettings* settings = GetAppSettings();
  EXPECT_TRUE(AskStartupPassword());
  EXPECT_TRUE(dialog.shown.empty()) << "no password, no dialog";
  EXPECT_EQ(settings->ReadString(setting::kNotAutoLogin), L"false");

  settings->WriteString(setting::kPassword, L"teacher's secret");
  const struct {
    int answer;
    bool goesOn;
    const wchar_t* notAutoLogin;
  } cases[] = {{5, true, L"true"}, {1, true, L"false"}, {0, false, L"false"}, {2, false, L"false"}};
  for (const auto& c : cases) {
    dialog.answer = c.answer;
    EXPECT_EQ(AskStartupPassword(), c.goesOn) << c.answer;
    EXPECT_EQ(settings->ReadString(setting::kNotAutoLogin), c.notAutoLogin) << c.answer;
  }
  StartupPasswordSlot::Install(nullptr);
  EXPECT_FALSE(AskStartupPassword()) << "without a dialog nobody can give the password";
}

}  // namespace
}  // namespace orva::test
