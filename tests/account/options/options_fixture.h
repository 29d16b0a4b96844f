// The world of an options test: the controls' world (program folder, shipped
// skins and English texts, a main window), the program's toast, scripted
// folder dialogs, and helpers that act on a window's controls the way the
// teacher does, through posted mouse and key messages.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/controls/toast.h"
#include "core/files/file_dialog.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/virtual_keys.h"
#include "tests/app/controls/box_loop.h"
#include "tests/app/controls/controls_fixture.h"

namespace orva::test {

class OptionsTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    CToast::GetInstance()->CreateToastWindow();
    SetFileDialogBackend(m_folders);
  }
  void TearDown() override {
    SetFileDialogBackend(nullptr);
    if (CToast::Existing()) DestroyWindow(CToast::Existing()->GetHWND());
    ControlsTest::TearDown();
  }
  // Whether a text is shown by the toast or waits in its queue.
  static bool Toasted(const std::wstring& text) {
    const std::vector<std::wstring> texts = Toasts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The toast's shown text and the ones waiting (a text pushed to the front waits first).
  static std::vector<std::wstring> Toasts() {
    std::vector<std::wstring> texts;
    CToast* toast = CToast::Existing();
    if (!toast) return texts;
    if (!toast->ShownText().empty()) texts.push_back(toast->ShownText());
    for (const auto& item : toast->QueuedItems()) texts.push_back(item.text);
    return texts;
  }
  std::shared_ptr<CScriptedFileDialog> m_folders = std::make_shared<CScriptedFileDialog>();
};

inline DuiLib::CControlUI* ControlIn(HWND window, const wchar_t* name) {
  DuiLib::CPaintManagerUI* manager = DuiLib::CPaintManagerUI::FromWindow(window);
  return manager ? manager->FindControl(name) : nullptr;
}

inline void ClickOn(HWND window, const wchar_t* name) { ClickControl(window, name); }

inline void TypeInto(HWND window, const wchar_t* edit, const std::wstring& text) {
  ControlIn(window, edit)->SetText(text.c_str());
}

inline void PressKey(HWND window, WPARAM key) { PostMessage(window, WM_KEYDOWN, key, 0); }

inline bool Capture(HWND window, const std::filesystem::path& file) {
  DuiLib::CPaintManagerUI* manager = DuiLib::CPaintManagerUI::FromWindow(window);
  return manager && manager->CaptureToPng(file.wstring().c_str());
}

}  // namespace orva::test
