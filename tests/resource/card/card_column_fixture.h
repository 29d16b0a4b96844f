// Factory cards in a column of a real window, one under the other on a white
// ground, with handlers that record what reaches them and the explorers absent.
#pragma once

#include <string>

#include "app/services/owners/explorer_services.h"
#include "resource/card/card_factory.h"
#include "tests/app/controls/controls_fixture.h"
#include "tests/app/controls/program_window.h"
#include "tests/support/resource/recording_item_handler.h"

namespace orva::test {

class CardColumnTest : public ControlsTest {
 protected:
  CardColumnTest(int width, int height)
      : m_width(width), m_height(height),
        m_window(L"<Window size=\"" + std::to_wstring(width) + L"," + std::to_wstring(height) +
                 L"\"><VerticalLayout name=\"root\" bkcolor=\"#FFFFFFFF\"/></Window>") {}
  void SetUp() override {
    ControlsTest::SetUp();
    ItemHandlerFactorySlot::Install(&m_handlers);
    ExplorerServicesSlot::Install(&m_explorer);
    ASSERT_NE(m_window.Open(m_width, m_height), nullptr);
    m_window.ShowWindow(true, false);
  }
  void TearDown() override {
    DestroyWindow(m_window.GetHWND());
    ExplorerServicesSlot::Install(nullptr);
    ItemHandlerFactorySlot::Install(nullptr);
    ControlsTest::TearDown();
  }
  DuiLib::CContainerUI* Column() { return static_cast<DuiLib::CContainerUI*>(m_window.Find(L"root")); }

  const int m_width;
  const int m_height;
  CRecordingHandlerFactory m_handlers;
  explorer_services::SAbsent m_explorer;
  CProgramWindow m_window;
};

}  // namespace orva::test
