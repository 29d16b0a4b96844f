// The five browser host windows made the way the frame makes them, through
// their slots, over a frame with the side panel docked, which is the
// application's main window for the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/services/auxiliary_windows.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/mfc/win_app.h"
#include "platform/win/window_placement.h"
#include "resource/preview/host/host_window_slots.h"
#include "tests/app/skin/main_pane_support.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {

// The main frame's shape: the side panel docked at its right.
class CPreviewFrame : public CFrameWndEx {
 public:
  CMainPane pane;
  bool Open() {
    return CreateEx(0, nullptr, L"Preview frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{40, 30, 1240, 830}, nullptr,
                    0) != FALSE;
  }

 protected:
  int OnCreate(CREATESTRUCT* create);
  void PostNcDestroy() override {}  // the test owns the object
  DECLARE_MESSAGE_MAP()
};

class HostWindowTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    InstallSidePanelServices(&services);
    frame = std::make_unique<CPreviewFrame>();
    ASSERT_TRUE(frame->Open());
    frame->pane.RecalcLayout();
    PumpWindowMessages();
    m_app.m_pMainWnd = frame.get();
    RegisterPreviewHostClasses(nullptr);
    InstallPreviewHostWindows();
    struct SMade {
      IFloatWindow& window;
      const wchar_t* name;
    };
    for (SMade made : {SMade{QuestionTopStateWindowSlot::Get(), L"QuestionTopStateWindow"},
                       SMade{SubjectToolTopStateWindowSlot::Get(), L"SubjectToolTopStateWindow"},
                       SMade{SuperEditStateWindowSlot::Get(), L"SuperEditStateWindow"},
                       SMade{NormalEditStateWindowSlot::Get(), L"NormalEditStateWindow"},
                       SMade{FullPreviewWindowSlot::Get(), L"FullPreviewWindow"}}) {
      ASSERT_NE(made.window.Create(frame->GetSafeHwnd(), made.name, WS_POPUP, 0), nullptr);
    }
  }
  void TearDown() override {
    m_app.m_pMainWnd = nullptr;
    if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
    frame.reset();
    InstallSidePanelServices(nullptr);
    ProgramFolderTest::TearDown();
  }
  RECT FrameRect() const {
    RECT rect{};
    ::GetWindowRect(frame->GetSafeHwnd(), &rect);
    return rect;
  }
  static RECT RectOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
  }

  CWinApp m_app;
  CRecordingServices services;
  std::unique_ptr<CPreviewFrame> frame;
};

}  // namespace orva::test
