// The context menus of the group explorer's old-family cards: one menu per
// right click, the entries each category offers, and an entry's choice
// coming back to the panel for the card it was opened on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/controls/more_button_layouts.h"
#include "app/settings/app_settings.h"
#include "platform/win/window.h"
#include "resource/card/skin/media_item_ui.h"
#include "resource/listbar/menu_ui.h"
#include "tests/resource/explorer/explorer_fixture.h"
#include "tests/support/event_catcher.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

const wchar_t* const kCardEntries[] = {L"menu_upload_netdisc", L"menu_download_local", L"menu_delete", L"menu_rename",
                                       L"menu_edit_exercises"};

class CardMenuTest : public ExplorerTest {
 protected:
  void LayOut() {
    RECT client{};
    ::GetClientRect(Group().GetHWND(), &client);
    Group().GetPaintManager().GetRoot()->SetPos(client);
  }
  void RightClick(DuiLib::CControlUI* card) {
    LayOut();
    const RECT box = card->GetPos();
    ::SendMessage(Group().GetHWND(), WM_RBUTTONUP, 0, MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2));
  }
  bool MenuShown() {
    CMenuUI* menu = Group().CardMenuWindow();
    return menu && ::IsWindowVisible(menu->GetHWND());
  }
  std::vector<std::wstring> ShownEntries() {
    std::vector<std::wstring> shown;
    if (!MenuShown()) return shown;
    for (const wchar_t* entry : kCardEntries) {
      DuiLib::CControlUI* control = Group().CardMenuWindow()->GetPaintManager().FindControl(entry);
      if (control && control->IsVisible()) shown.push_back(entry);
    }
    return shown;
  }
  void Choose(const wchar_t* entry) {
    DuiLib::CPaintManagerUI& menu = Group().CardMenuWindow()->GetPaintManager();
    menu.SendNotify(menu.FindControl(entry), L"itemclick");
  }
};

TEST_F(CardMenuTest, ACloudCardOffersTheEntriesOfItsCategory) {
  struct SCase {
    int category;
    std::vector<std::wstring> entries;
  };
  const SCase cases[] = {
      {3, {L"menu_download_local"}},
      {103, {L"menu_download_local", L"menu_delete", L"menu_rename"}},
      {108, {L"menu_download_local", L"menu_delete"}},
      {12, {}},
  };
  for (const SCase& c : cases) {
    CByteStream none(16);
    none.WriteInt(0);
    none.position = 0;
    Group().ResetCategory();
    Group().FillCards(c.category, &none, nullptr, 1);
    if (CMenuUI* menu = Group().CardMenuWindow()) menu->ShowWindow(false);
    auto* card = new CVideoItemUI;
    card->SetName(L"CloudItem");
    card->SetFixedHeight(120);
    Group().Content()->Add(card);
    RightClick(card);
    EXPECT_EQ(ShownEntries(), c.entries) << c.category;
  }
  // The choice names the card and says it is a cloud one.
  CByteStream none(16);
  none.WriteInt(0);
  none.position = 0;
  Group().ResetCategory();
  Group().FillCards(103, &none, nullptr, 1);
  Group().Content()->Add(new CVideoItemUI);
  auto* second = new CVideoItemUI;
  second->SetName(L"CloudItem");
  second->SetFixedHeight(120);
  Group().Content()->Add(second);
  RightClick(second);
  CEventCatcher deletes(kDeleteCardEvent);
  Choose(L"menu_delete");
  ASSERT_EQ(deletes.seen.size(), 1u);
  EXPECT_EQ(deletes.seen[0].first, 1);
  EXPECT_NE(deletes.seen[0].second, 0);
  EXPECT_FALSE(MenuShown()) << "the menu goes before its choice runs";
}

TEST_F(CardMenuTest, EveryRightClickOnALocalCardOpensItsMenuAndADeleteActsOnThatCard) {
  fs::create_directories(Root() / "Setting");
  fs::create_directories(Root() / "files");
  CAppSettings settings(Root().wstring());
  CLocalCatalogue catalogue(&settings);
  Group().SetLocalCatalogue(&catalogue);
  std::vector<SLocalResourceEntry> files;
  for (const char* name : {"a.mp4", "b.mp4"}) {
    const fs::path path = Root() / "files" / name;
    std::ofstream(path) << name;
    files.push_back({L"", L"", path.wstring(), L"", 53});
  }
  catalogue.MergeLocalEntries(LocalCategoryKey(2), files);
  CByteStream list(256);
  list.WriteInt(2);
  list.WriteWString(LocalCategoryKey(2));
  list.WriteWString(L"Local video");
  list.position = 0;
  Group().ResetCategory();
  Group().FillCards(53, &list, nullptr, 1);
  std::vector<DuiLib::CControlUI*> cards;
  for (DuiLib::CControlUI* control = InGroup(L"LocalItem"); control;) {
    cards.push_back(control);
    auto* page = static_cast<DuiLib::CContainerUI*>(control->GetParent());
    const int next = page->GetItemIndex(control) + 1;
    control = next < page->GetCount() ? page->GetItemAt(next) : nullptr;
  }
  ASSERT_EQ(cards.size(), 2u);
  for (int click = 0; click < 3; ++click) {
    if (CMenuUI* menu = Group().CardMenuWindow()) menu->ShowWindow(false);
    RightClick(cards[1]);
    EXPECT_EQ(ShownEntries(), (std::vector<std::wstring>{L"menu_upload_netdisc", L"menu_delete", L"menu_rename"}))
        << "click " << click;
  }
  Choose(L"menu_delete");
  ASSERT_EQ(catalogue.FindLocalCategory(LocalCategoryKey(2))->size(), 1u);
  EXPECT_EQ(fs::path(catalogue.FindLocalCategory(LocalCategoryKey(2))->front().name).filename(), "a.mp4");
  Group().SetLocalCatalogue(nullptr);
}

}  // namespace
}  // namespace orva::test
