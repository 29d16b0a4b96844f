// The world of an account-pane test: a program folder, the shipped skins and
// language texts, windows drawn off-screen, and pointer input sent to a
// window's client coordinates. Captures are kept beside the test executables
// (captures/account-login) so a reader can look at every pane state.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/messages.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {

// The panes' temporary files (QR codes, check-code pictures) go below the
// test's own folder, where a test can find them and nothing outlives it.
inline void UseTestTempFolder(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "tmp");
  setenv("TMPDIR", (root / "tmp").c_str(), 1);
}

inline std::filesystem::path KeepCapture(DuiLib::CPaintManagerUI& manager, const std::string& state) {
  std::filesystem::path folder = ToolsFolder() / "captures" / "account-login";
  std::filesystem::create_directories(folder);
  std::filesystem::path file = folder / (state + ".png");
  EXPECT_TRUE(manager.CaptureToPng(file.wstring().c_str())) << state;
  return file;
}

class LoginPaneTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    UseTestTempFolder(Root());
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
  }

  void TearDown() override {
    unsetenv("TMPDIR");
    ProgramFolderTest::TearDown();
  }

  static LPARAM CentreOf(const RECT& rc) {
    return MAKELPARAM(static_cast<WORD>((rc.left + rc.right) / 2), static_cast<WORD>((rc.top + rc.bottom) / 2));
  }
  static void PointAt(HWND window, const RECT& rc) {
    SendMessage(window, WM_MOUSEMOVE, 0, CentreOf(rc));
  }
  static void ClickAt(HWND window, const RECT& rc) {
    PointAt(window, rc);
    SendMessage(window, WM_LBUTTONDOWN, 1, CentreOf(rc));
    SendMessage(window, WM_LBUTTONUP, 0, CentreOf(rc));
    PumpWindowMessages();
  }
};

}  // namespace orva::test
