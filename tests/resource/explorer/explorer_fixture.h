// The world of an explorer test: the run folder's skins, images and texts,
// the side panel's two explorer columns as the dock pane makes them, with the
// explorers installed in their slots, and cards with recording handlers.
#pragma once

#include <memory>

#include "app/skin/explorer_dlgs.h"
#include "core/events/event_bus.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/mfc/wnd.h"
#include "resource/card/item_handler_factory.h"
#include "resource/explorer/explorer_slots.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"
#include "tests/app/controls/controls_fixture.h"
#include "tests/support/resource/recording_item_handler.h"

namespace orva::test {

class ExplorerTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    WNDCLASSEX events{};
    events.lpfnWndProc = &EventWindowProc;
    events.lpszClassName = L"OrvaExplorerEvents";
    RegisterClassEx(&events);
    m_events = CreateWindowEx(0, L"OrvaExplorerEvents", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    CEventBus::GetInstance()->SetMainWindow(m_events);
    ItemHandlerFactorySlot::Install(&m_handlers);
    InstallExplorerSlots();
    ASSERT_TRUE(m_items.Create(CWnd::FromHandle(m_main)));
    ASSERT_TRUE(m_group.Create(CWnd::FromHandle(m_main)));
    MoveWindow(m_group.m_hWnd, 0, 0, 400, 700, TRUE);
  }
  void TearDown() override {
    m_group.DestroyWindow();
    m_items.DestroyWindow();
    ItemHandlerFactorySlot::Install(nullptr);
    CEventBus::GetInstance()->SetMainWindow(nullptr);
    DestroyWindow(m_events);
    ControlsTest::TearDown();
  }
  CGroupExplorerUI& Group() { return *CGroupExplorerUI::GetInstance(); }
  CItemExplorerUI& Items() { return *CItemExplorerUI::GetInstance(); }
  DuiLib::CControlUI* InGroup(const wchar_t* name) { return Group().GetPaintManager().FindControl(name); }
  DuiLib::CControlUI* InItems(const wchar_t* name) { return Items().GetPaintManager().FindControl(name); }
  void Click(const wchar_t* name) { Group().GetPaintManager().SendNotify(InGroup(name), L"click"); }

  // The bus delivers its events through the main frame's window; this one stands in for it.
  static LRESULT EventWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kSentEventMessage || message == kPostedEventMessage) {
      return CEventBus::HandleFrameMessage(message, wParam, lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
  }

  HWND m_events = nullptr;
  CRecordingHandlerFactory m_handlers;
  CGroupExplorerDlg m_group;
  CItemExplorerDlg m_items;
};

}  // namespace orva::test
