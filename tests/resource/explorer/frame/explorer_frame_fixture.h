// The explorers in the program's frame on the test display: the program's
// cloud engine talks to the loopback cloud, and the teacher's clicks come
// through the X server. Include it last: the X headers define short macro names.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/display.h"
#include "resource/card/card_factory.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/cloud/cloud_engine_test.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace orva::test {

// A teacher's click of a mouse button at a screen point, through the X server.
inline void ClickAt(POINT at, unsigned int button) {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return;
  XTestFakeMotionEvent(x, -1, at.x, at.y, CurrentTime);
  XTestFakeButtonEvent(x, button, True, CurrentTime);
  XTestFakeButtonEvent(x, button, False, CurrentTime);
  XCloseDisplay(x);
}

// The middle of a control of the window, on the screen.
inline POINT MiddleOnScreen(HWND window, DuiLib::CControlUI* control) {
  const RECT box = control->GetPos();
  POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  ::ClientToScreen(window, &middle);
  return middle;
}

class ExplorerFrameTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"zh_CN");
    m_engine = std::make_unique<CHttpTaskManager>();
    m_engine->Initialize();
    m_engine->SetMainWindow(m_replies.Window());
    ZVCloudInitialize(m_engine.get(), &m_user);
    PlatformHosts().lcHost = Utf8ToWide(m_server.Address());
  }
  void TearDown() override {
    FrameTest::TearDown();
    ItemHandlerFactorySlot::Install(nullptr);
    m_engine.reset();
    CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  }
  // Whether the derived fixture's own set-up is to run.
  bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

  static LRESULT Deliver(WPARAM wParam, LPARAM lParam) {
    return CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam);
  }
  cloudsim::CloudServer m_server;
  CTestAccount m_user;
  cloudsim::CReplyWindow m_replies{&Deliver};
  std::unique_ptr<CHttpTaskManager> m_engine;
};

}  // namespace orva::test
