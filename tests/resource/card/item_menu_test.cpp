// The card menu of a cloud-drive card: its entries grow it, a choice comes
// back to the card as "menuclick", and a choice after the card went only
// closes the menu.
#include <gtest/gtest.h>

#include "resource/card/card_factory.h"
#include "resource/card/item_menu_ui.h"
#include "tests/app/controls/controls_fixture.h"
#include "tests/app/controls/program_window.h"
#include "tests/support/resource/recording_item_handler.h"

namespace orva::test {
namespace {

// A menu is opened for a card in a real window and choices are sent to it as the list's own
// notification, without mouse input. The choice travels from the menu to its holder card and on to
// that card's recording handler. The global g_pOpenItemMenu shows whether a menu is still open,
// and the tests read it after pending messages have been served.
class ItemMenuTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ItemHandlerFactorySlot::Install(&m_handlers);
    ASSERT_NE(m_window.Open(400, 400), nullptr);
    m_card = CreateResourceItem(-1, 103, 0, true);
    static_cast<DuiLib::CContainerUI*>(m_window.Find(L"root"))->Add(m_card);
  }
  void TearDown() override {
    // A test that stops early can leave its menu open; the global still finds it, and it is closed
    // before the window of its card.
    if (g_pOpenItemMenu != nullptr) DestroyWindow(g_pOpenItemMenu->GetHWND());
    DestroyWindow(m_window.GetHWND());
    ItemHandlerFactorySlot::Install(nullptr);
    ControlsTest::TearDown();
  }
  CItemMenuUI* OpenMenu() {
    auto* menu = new CItemMenuUI;
    menu->SetHolder(m_card);
    menu->Create();
    // The height is taken before any entry exists, so the later comparison measures only what the
    // entries add.
    const int empty = menu->MenuHeight();
    menu->AddItem(L"Rename", 1);
    menu->AddSplitter();
    menu->AddItem(L"Delete", 2);
    EXPECT_GT(menu->MenuHeight(), empty);
    menu->PlaceOnMonitor();
    return menu;
  }
  void Choose(CItemMenuUI* menu, int index) {
    auto* list = menu->GetPaintManager().FindControl(L"menu_list");
    ASSERT_NE(list, nullptr);
    // The number sent is the position in the list, not the command. The splitter takes position 1,
    // so Delete is at 2 and Rename, whose command is 1, is at 0.
    menu->GetPaintManager().SendNotify(list, L"itemselect", static_cast<WPARAM>(index), 0);
    ServePending();
  }
  // What reached the handler besides the thumbnail the painted card asks for.
  std::vector<CRecordingItemHandler::SCall> Calls() {
    std::vector<CRecordingItemHandler::SCall> calls;
    for (const auto& call : dynamic_cast<CRecordingItemHandler*>(m_card->GetHandler())->calls) {
      if (call.what != L"thumbnail") calls.push_back(call);
    }
    return calls;
  }

  CRecordingHandlerFactory m_handlers;
  CProgramWindow m_window{L"<Window size=\"400,400\"><VerticalLayout name=\"root\"/></Window>"};
  CStyleItemUI* m_card = nullptr;
};

TEST_F(ItemMenuTest, AChoiceReachesTheCardsHandlerAsItsCommandAndClosesTheMenu) {
  CItemMenuUI* menu = OpenMenu();
  EXPECT_EQ(g_pOpenItemMenu, menu);
  Choose(menu, 2);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].what, L"menu");
  EXPECT_EQ(Calls()[0].code, 2u);
  EXPECT_EQ(g_pOpenItemMenu, nullptr);
}

TEST_F(ItemMenuTest, AChoiceAfterTheCardWentOnlyClosesTheMenu) {
  CItemMenuUI* menu = OpenMenu();
  static_cast<DuiLib::CContainerUI*>(m_window.Find(L"root"))->Remove(m_card);
  // Calls() reads through m_card, so it cannot be used in this test from here on.
  m_card = nullptr;
  // The menu must notice by itself that its holder is gone; a stale pointer would be followed when
  // the choice arrives.
  EXPECT_EQ(menu->GetHolder(), nullptr);
  Choose(menu, 0);
  EXPECT_EQ(g_pOpenItemMenu, nullptr);
}

TEST_F(ItemMenuTest, AChoicePastTheListOnlyClosesIt) {
  CItemMenuUI* menu = OpenMenu();
  // The list holds positions 0 to 2, so 9 matches no entry and no command may reach the handler.
  Choose(menu, 9);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(g_pOpenItemMenu, nullptr);
}

}  // namespace
}  // namespace orva::test
