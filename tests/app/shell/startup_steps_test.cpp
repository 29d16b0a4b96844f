// The start-up steps that weigh settings and the teacher's answers: the
// start-up password and whether automatic login stays, and the offer of the
// browser plug-in's installer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/services/startup_password.h"
#include "app/settings/app_settings.h"
#include "app/shell/startup_steps.h"
#include "core/system/registry_text.h"
#include "core/text/program_paths.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/message_queue.h"
#include "platform/win/registry.h"
#include "platform/win/timer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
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

// Closes every question box that shows with Alt+F4 (the box's close result,
// never the first button) and counts them.
class CBoxCloser {
 public:
  CBoxCloser() {
    Current() = this;
    m_timer = SetTimer(nullptr, 0, 10, &Tick);
  }
  ~CBoxCloser() {
    KillTimer(nullptr, m_timer);
    Current() = nullptr;
  }
  int closed = 0;

 private:
  static CBoxCloser*& Current() {
    static CBoxCloser* current = nullptr;
    return current;
  }
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = FindWindow(L"MessageBox", nullptr);
    if (Current() == nullptr || box == nullptr || !IsWindowVisible(box) || box == Current()->m_closing) return;
    Current()->m_closing = box;
    ++Current()->closed;
    PostMessage(box, WM_SYSKEYDOWN, VK_F4, 0);
  }
  UINT_PTR m_timer = 0;
  HWND m_closing = nullptr;
};

TEST_F(StartupStepsTest, TheMissingPlugInsInstallerIsOfferedOnlyWhereAnAddressNamesOne) {
  std::filesystem::create_directory_symlink(RunFolder() / "Skins", Home() / "Skins");
  DuiLib::CPaintManagerUI::SetResourcePath(GetAppDirectoryWithSlash().c_str());
  CBoxCloser boxes;
  OfferFlashInstaller();
  EXPECT_EQ(boxes.closed, 0) << "no installer for this desktop: the teacher is not asked at every start";

  GetAppSettings()->WriteString(setting::kFlashInstallerUrl, L"https://installer.test/flash");
  OfferFlashInstaller();
  EXPECT_EQ(boxes.closed, 1) << "an administrator's installer is offered while the control is missing";

  WriteRegistryKey(HKEY_CLASSES_ROOT, L"ShockwaveFlash.ShockwaveFlash\\CLSID",
                   {{nullptr, L"{D27CDB6E-AE6D-11CF-96B8-444553540000}"}});
  OfferFlashInstaller();
  EXPECT_EQ(boxes.closed, 1) << "a registered control needs no installer";
}

}  // namespace
}  // namespace orva::test
