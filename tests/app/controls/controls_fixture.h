// The world of a controls test: a program folder, the shipped skins and
// language texts, an application whose main window is a plain window of the
// test thread, and a tick the test advances itself.
#pragma once

#include <functional>

#include "core/system/tick_source.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/mfc/win_app.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"

namespace orva::test {

class ControlsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
    WNDCLASSEX windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"OrvaControlsMain";
    RegisterClassEx(&windowClass);
    m_main = CreateWindowEx(0, L"OrvaControlsMain", L"", WS_POPUP | WS_VISIBLE, 100, 100, 800, 600, nullptr, nullptr,
                            nullptr, nullptr);
    m_app.m_pMainWnd = CWnd::FromHandle(m_main);
  }
  void TearDown() override {
    m_app.m_pMainWnd = nullptr;
    DestroyWindow(m_main);
    ProgramFolderTest::TearDown();
  }
  void ServePending() {
    while (ServeOneMessage()) {
    }
  }
  // One message at a time, for a loop that must also see a worker that keeps
  // posting: draining the queue would never end while it posts.
  bool ServeOneMessage() {
    MSG msg{};
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return true;
  }

  DWORD m_tick = 100000;
  CScopedTickSource m_ticks{[this] { return m_tick; }};
  CWinApp m_app;
  HWND m_main = nullptr;
};

}  // namespace orva::test
