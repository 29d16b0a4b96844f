// The about command of the application's message table: the about box shows
// the program's name and build label, and its OK button or Escape closes it.
#include "app/shell/about_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/pavlet_app.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/message_queue.h"
#include "platform/win/timer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// Reads the open about box and closes it the way the case says, from the box's own loop.
class CAboutBoxCloser {
 public:
  explicit CAboutBoxCloser(bool byButton) : m_byButton(byButton) {
    Current() = this;
    m_timer = SetTimer(nullptr, 0, 10, &Tick);
  }
  ~CAboutBoxCloser() {
    KillTimer(nullptr, m_timer);
    Current() = nullptr;
  }
  std::vector<std::wstring> lines;  // title, name, version

 private:
  static CAboutBoxCloser*& Current() {
    static CAboutBoxCloser* current = nullptr;
    return current;
  }
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    CAboutBoxCloser* self = Current();
    HWND box = FindWindow(L"AboutDlg", nullptr);
    if (self == nullptr || box == nullptr || !IsWindowVisible(box) || !self->lines.empty()) return;
    DuiLib::CPaintManagerUI* manager = DuiLib::CPaintManagerUI::FromWindow(box);
    if (manager == nullptr) return;
    for (const wchar_t* name : {L"title", L"line1", L"line2"}) {
      DuiLib::CControlUI* label = manager->FindControl(name);
      self->lines.push_back(label ? label->GetText().Str() : L"");
    }
    if (!self->m_byButton) {
      PostMessage(box, WM_KEYDOWN, VK_ESCAPE, 0);
      return;
    }
    manager->Paint();
    DuiLib::CControlUI* ok = manager->FindControl(L"btn_ok");
    if (ok == nullptr) {
      ADD_FAILURE() << "the box has no OK button";
      PostMessage(box, WM_CLOSE, 0, 0);
      return;
    }
    const RECT rc = ok->GetPos();
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    PostMessage(box, WM_MOUSEMOVE, 0, at);
    PostMessage(box, WM_LBUTTONDOWN, 1, at);
    PostMessage(box, WM_LBUTTONUP, 0, at);
  }
  bool m_byButton;
  UINT_PTR m_timer = 0;
};

class AboutBoxTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directory_symlink(RunFolder() / "Skins", Home() / "Skins");
    // As start-up sets it: skins under the program folder.
    DuiLib::CPaintManagerUI::SetResourcePath(GetAppDirectoryWithSlash().c_str());
    DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
  }
  CPavletApp app;
};

TEST_F(AboutBoxTest, TheAboutCommandShowsTheNameAndBuildLabelUntilOkOrEscapeClosesIt) {
  for (const bool byButton : {true, false}) {
    CAboutBoxCloser closer(byButton);
    EXPECT_TRUE(app.OnCmdMsg(ID_APP_ABOUT)) << "the application's table lists the about command";
    ASSERT_EQ(closer.lines.size(), 3u) << byButton;
    EXPECT_EQ(closer.lines[0], L"About Orvashow");
    EXPECT_EQ(closer.lines[1], L"Orvashow, the classroom presentation assistant");
    EXPECT_EQ(closer.lines[2], std::wstring(L"Version ") + kBuildLabel);
    EXPECT_EQ(FindWindow(L"AboutDlg", nullptr), nullptr) << "closed and gone";
  }
}

}  // namespace
}  // namespace orva::test
