// The world of an account-pane test: a program folder, the shipped skins and
// language texts, windows drawn off-screen, and pointer input sent to a
// window's client coordinates. Captures are kept beside the test executables
// (captures/account-login) so a reader can look at every pane state.
#pragma once

#include <filesystem>
#include <string>

#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/messages.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {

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
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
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
