// The world of an upload window's test: the resource-upload world (loopback
// lifecycle and content services, the real upload engine, teacher 42 in
// chapter c2) with the shipped skins and texts and an application whose main
// window is a plain window of the test thread, owner of the windows and boxes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/mfc/win_app.h"
#include "platform/win/copy_data.h"
#include "platform/win/messages.h"
#include "platform/win/window_placement.h"
#include "tests/app/controls/box_loop.h"
#include "tests/cloud/upload/upload_test_world.h"
#include "tests/support/cloudsim/teacher_drive_module.h"

namespace orva::test {

// The button a question box that opens later gets clicked, from the box's own loop.
inline const wchar_t*& PendingBoxButton() {
  static const wchar_t* button = nullptr;
  return button;
}

inline void ClickPendingBoxProc(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = OpenBox(L"MessageBox");
  if (box == nullptr || !IsWindowVisible(box)) return;
  KillTimer(nullptr, id);
  ClickControl(box, PendingBoxButton());
}

// Clicks the button of the next question box once it is open.
inline void AnswerTheNextBox(const wchar_t* button) {
  PendingBoxButton() = button;
  SetTimer(nullptr, 0, 10, &ClickPendingBoxProc);
}

// What the windows told the main window: 1344's kinds, 1342's lists (freed here, as the frame frees them), 10027
// the upload page's front (1343) and the UI commands (2027).
struct SMainWindowNotes {
  std::vector<WPARAM> notices;
  std::vector<WPARAM> commands;
  std::vector<WPARAM> panels;  // 1343
  std::vector<std::vector<std::wstring>> refused;
  int packAgain = 0;  // 10027
  std::vector<std::wstring> opened;  // copy-data 1001's paths
};

inline SMainWindowNotes& MainWindowNotes() {
  static SMainWindowNotes notes;
  return notes;
}

inline LRESULT NotingMainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == 1344) MainWindowNotes().notices.push_back(wParam);
  if (message == 10027) ++MainWindowNotes().packAgain;
  if (message == 2027) MainWindowNotes().commands.push_back(wParam);
  if (message == 1343) MainWindowNotes().panels.push_back(wParam);
  if (message == WM_COPYDATA && wParam == 1001) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    MainWindowNotes().opened.push_back(Utf16ToWide(static_cast<const char16_t*>(data->lpData)));
    return TRUE;
  }
  if (message == 1342) {
    std::unique_ptr<std::vector<std::wstring>> list(reinterpret_cast<std::vector<std::wstring>*>(lParam));
    MainWindowNotes().refused.push_back(list ? *list : std::vector<std::wstring>{});
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// The shipped skins and texts, and a plain 1024x700 window of the test thread as the application's main window,
// its notes cleared.
inline HWND OpenNotingMainWindow(CWinApp& app) {
  DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
  DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
  MainWindowNotes() = {};
  WNDCLASSEX windowClass{};
  windowClass.lpfnWndProc = &NotingMainProcedure;
  windowClass.lpszClassName = L"OrvaUploadMain";
  RegisterClassEx(&windowClass);
  HWND main = CreateWindowEx(0, L"OrvaUploadMain", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 700, nullptr, nullptr,
                             nullptr, nullptr);
  app.m_pMainWnd = CWnd::FromHandle(main);
  return main;
}

inline void CloseNotingMainWindow(CWinApp& app, HWND main) {
  app.m_pMainWnd = nullptr;
  DestroyWindow(main);
}

class UploadWindowsTest : public UploadWorld {
 protected:
  void SetUp() override {
    UploadWorld::SetUp();
    m_main = OpenNotingMainWindow(m_app);
  }
  void TearDown() override {
    CloseNotingMainWindow(m_app, m_main);
    UploadWorld::TearDown();
  }

  // A courseware teacher 42 holds in chapter c2 already, in the platform's list shape.
  void HoldCourseware(const std::string& id, const std::string& title, const std::string& format,
                      const std::string& extension = ".pptx") {
    Json::Value document;
    Json::Reader().parse(R"({"identifier":")" + id + R"(","title":")" + title +
                             R"(","tech_info":{"source":{"format":")" + format +
                             R"(","location":"${ref-path}/old/)" + id + extension + R"("}},)"
                             R"("coverages":[{"target_type":"User","target":"42","strategy":"OWNER"}],)"
                             R"("relations":[{"source":"c2","source_type":"chapters"}],"preview":{"Slide1":"/p/1.jpg"}})",
                         document);
    m_lifecycle.AddResource("coursewares", id, document);
  }

  cloudsim::TeacherDriveModule& m_drive = m_server.AddModule<cloudsim::TeacherDriveModule>(m_lifecycle);
  CWinApp m_app;
  HWND m_main = nullptr;
};

}  // namespace orva::test
