// Factory cards in a real window, with a handler that records what reaches
// it: the teacher's clicks, buttons, keys, menu commands and right clicks,
// the first-paint thumbnails, progress, deletion and the VR buttons.
#include <gtest/gtest.h>

#include <memory>

#include "app/services/owners/explorer_services.h"
#include "cloud/model/cloud_resource_model.h"
#include "platform/dui/button_ui.h"
#include "resource/card/card_factory.h"
#include "tests/app/controls/controls_fixture.h"
#include "tests/app/controls/program_window.h"
#include "tests/support/resource/recording_item_handler.h"

namespace orva::test {
namespace {

// Takes the place of the item explorer and counts what cards ask of it. The fixture installs it
// and a recording handler factory in their slots, opens a window, and builds cards whose handler
// has read a list record. Tests send notifications and events to the named parts of a card, or
// call its transfer and deletion callbacks, then compare the recorded calls and the state of the
// parts. The slots point at members of the fixture, so they are filled before the first card is
// made and emptied before the fixture goes.
struct SRecordedExplorer : explorer_services::SAbsent {
  void HideItemExplorer() override { ++hidden; }
  void ClearItemExplorer() override { ++cleared; }
  void SetItemExplorerCount(int count) override { lastCount = count; }
  int hidden = 0;
  int cleared = 0;
  // Starts at -1 to tell a count that was not set from one set to 0.
  int lastCount = -1;
};

class CardBehaviourTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ItemHandlerFactorySlot::Install(&m_handlers);
    ExplorerServicesSlot::Install(&m_explorer);
    ASSERT_NE(m_window.Open(400, 510), nullptr);
  }
  void TearDown() override {
    // The window goes first, while both slots are still filled, so a card destroyed with it can
    // still reach them.
    DestroyWindow(m_window.GetHWND());
    ExplorerServicesSlot::Install(nullptr);
    ItemHandlerFactorySlot::Install(nullptr);
    ControlsTest::TearDown();
  }
  // A card of that kind whose handler read a video record titled `title`, added to the window.
  CResourceItemExUI* AddCard(int kind, int mode = -1, const std::wstring& title = L"Water cycle",
                             const std::wstring& url = L"http://cloud/v.mp4") {
    auto* card = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(mode, kind, 0, true));
    EXPECT_NE(card, nullptr);
    CByteStream record(1024);
    // The order matters to the handler that reads it: identifier, title, url, an empty text, the
    // md5 text and another empty one. The identifier is made from the title, so two cards of one
    // kind and title stand for the same resource.
    for (const std::wstring& text : {std::wstring(L"id-") + title, title, url, std::wstring(), std::wstring(L"md5"),
                                     std::wstring()}) {
      record.WriteWString(text);
    }
    // Writing moved the position forward; reading has to start from 0.
    record.position = 0;
    CShadowItemUI::ForwardToHandler(card, record);
    if (FindCardRecipe(kind)->cardClass == ECardClass::kVR) {
      // VR lists have records of their own; the handler learns the texts from the model.
      auto* model = new CCloudResourceModel;
      model->text = title;
      model->identifier = L"id-" + title;
      model->fileUrl = url;
      card->GetHandler()->SetModel(ModelHandle<IModel>(model));
    }
    Root()->Add(card);
    return card;
  }
  DuiLib::CContainerUI* Root() { return static_cast<DuiLib::CContainerUI*>(m_window.Find(L"root")); }
  // Needs a card made while the recording factory is installed; without a handler there is nothing
  // to refer to.
  CRecordingItemHandler& Handler(CStyleItemUI* card) { return *dynamic_cast<CRecordingItemHandler*>(card->GetHandler()); }
  DuiLib::CControlUI* Part(CStyleItemUI* card, const wchar_t* name) {
    DuiLib::CControlUI* part = FindCardControl(card, name);
    EXPECT_NE(part, nullptr) << name;
    return part;
  }
  void Click(DuiLib::CControlUI* control) { m_window.GetPaintManager().SendNotify(control, L"click"); }
  void Raise(DuiLib::CControlUI* control, int type, wchar_t key = 0) {
    DuiLib::TEventUI event;
    event.Type = type;
    event.pSender = control;
    event.chKey = key;
    control->Event(event);
  }
  std::vector<std::wstring> Calls(CStyleItemUI* card) {
    std::vector<std::wstring> names;
    for (const auto& call : Handler(card).calls) names.push_back(call.what);
    return names;
  }

  // Declared before the window and so destroyed after it, as members go in reverse order.
  CRecordingHandlerFactory m_handlers;
  SRecordedExplorer m_explorer;
  CProgramWindow m_window{L"<Window size=\"400,510\"><VerticalLayout name=\"root\"/></Window>"};
};

TEST_F(CardBehaviourTest, ClicksButtonsMenuCommandsKeysAndRightClicksReachTheHandler) {
  CResourceItemExUI* card = AddCard(2);
  EXPECT_EQ(static_cast<DuiLib::CLabelUI*>(Part(card, L"name"))->GetText().Str(), L"Water cycle");
  Click(Part(card, L"item"));
  Click(Part(card, L"btn2"));
  m_window.GetPaintManager().SendNotify(card, L"menuclick", 2, 0);
  Raise(Part(card, L"empty"), DuiLib::UIEVENT_KEYDOWN, 113);
  Raise(Part(card, L"empty"), DuiLib::UIEVENT_RBUTTONUP);
  EXPECT_EQ(Calls(card), (std::vector<std::wstring>{L"click", L"button", L"menu", L"key", L"rightclick"}));
  const auto& calls = Handler(card).calls;
  EXPECT_EQ(calls[1].code, 2u) << "the button's tag is the styleable's code";
  EXPECT_EQ(calls[1].point.x, -1);
  EXPECT_EQ(calls[2].code, 2u);
  EXPECT_EQ(calls[3].code, 113u);
  // Several cards can share a handler, so it has to be told which one was used.
  for (const auto& call : calls) EXPECT_EQ(call.trigger, card);
}

// The shadow cards (e-books, courseware in the explorer lists): the name under the picture is part of the card.
TEST_F(CardBehaviourTest, AShadowCardsNameTakesTheHoverAndTheKeysOfTheCard) {
  for (const int kind : {1, 17}) {
    CResourceItemExUI* card = AddCard(kind);
    ASSERT_NE(dynamic_cast<CShadowItemUI*>(card), nullptr) << kind;
    auto* item = dynamic_cast<DuiLib::CButtonUI*>(Part(card, L"item"));
    ASSERT_NE(item, nullptr) << kind;
    Raise(Part(card, L"name"), DuiLib::UIEVENT_MOUSEENTER);
    // Tests the one bit, since other states may be set beside it.
    EXPECT_NE(item->GetButtonState() & DuiLib::UISTATE_HOT, 0u) << kind << ": the card lights up under the name";
    Raise(Part(card, L"name"), DuiLib::UIEVENT_KEYDOWN, 113);
    EXPECT_EQ(Calls(card), std::vector<std::wstring>{L"key"}) << kind;
  }
}

TEST_F(CardBehaviourTest, NoRightClickWhileTheProgressShowsAndTheToolbarIsDisabledMeanwhile) {
  CResourceItemExUI* card = AddCard(2);
  card->OnStart();
  Raise(Part(card, L"empty"), DuiLib::UIEVENT_RBUTTONUP);
  EXPECT_TRUE(Calls(card).empty());
  EXPECT_FALSE(Part(card, L"btn1")->IsEnabled());
  // Completion lifts both blocks: the toolbar is enabled and the same right click now gets
  // through.
  CDownloadResult done;
  card->OnCompleted(done);
  EXPECT_TRUE(Part(card, L"btn1")->IsEnabled());
  EXPECT_TRUE(Part(card, L"downloaded_icon")->IsVisible());
  Raise(Part(card, L"empty"), DuiLib::UIEVENT_RBUTTONUP);
  EXPECT_EQ(Calls(card), std::vector<std::wstring>{L"rightclick"});
}

TEST_F(CardBehaviourTest, OnlyCardsThatWerePaintedAskForTheirThumbnail) {
  std::vector<CResourceItemExUI*> cards;
  for (int i = 0; i < 10; ++i) cards.push_back(AddCard(2, -1, L"Card " + std::to_wstring(i)));
  m_window.GetPaintManager().Paint();
  int asked = 0;
  for (CResourceItemExUI* card : cards) {
    // The whole list is compared, so a card that asked twice would not count. Ten cards of 170
    // pixels need 1700, of which 510 / 170 = 3 are painted.
    if (Calls(card) == std::vector<std::wstring>{L"thumbnail"}) ++asked;
  }
  EXPECT_EQ(asked, 3) << "three 170-pixel cards fit the 510-pixel window";
}

TEST_F(CardBehaviourTest, ProgressShowsItsTooltipAndAStoppedTransferEndsIt) {
  CResourceItemExUI* card = AddCard(2);
  CDownloadResult progress;
  // The total is in bytes and the speed in KB: 1000 / 1024 shows as 0.98 KB, and 1024 KB a second
  // as 1.0 MB/S. The fraction 0.5 becomes 50 on the bar.
  progress.total = 1000;
  progress.speed = 1024;
  progress.elapsed = 3661;
  progress.progress = 0.5f;
  card->OnResult(progress);
  auto* bar = static_cast<DuiLib::CProgressUI*>(Part(card, L"progress"));
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(bar->GetValue(), 50);
  const std::wstring tip = Part(card, L"empty")->GetToolTip().Str();
  EXPECT_NE(tip.find(L"1.0 MB/S"), std::wstring::npos);
  EXPECT_NE(tip.find(L"0.98 KB"), std::wstring::npos);
  card->OnStateChanged(StateRecord(2));
  EXPECT_TRUE(bar->IsVisible()) << "only a stopped transfer ends the progress";
  // State 3 is the stop, while state 2 above left the bar alone. The tooltip is cleared along with
  // the bar.
  card->OnStateChanged(StateRecord(3));
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_TRUE(Part(card, L"empty")->GetToolTip().IsEmpty());
}

TEST_F(CardBehaviourTest, ADeletedCourseCardClosesTheItemExplorerAndLeavesItsList) {
  CResourceItemExUI* course = AddCard(1, 0);
  // A text reports a failed delete; a null pointer means it went through.
  course->OnDeleted(L"refused");
  EXPECT_EQ(Root()->GetCount(), 1) << "a failed delete keeps the card";
  course->OnDeleted(nullptr);
  EXPECT_EQ(Root()->GetCount(), 0);
  EXPECT_EQ(m_explorer.hidden, 1);
  EXPECT_EQ(m_explorer.cleared, 1);
  // The count is the one after the removal: 0, as the list held a single card.
  EXPECT_EQ(m_explorer.lastCount, 0);
  CResourceItemExUI* video = AddCard(2);
  video->OnDeleted(nullptr);
  EXPECT_EQ(m_explorer.hidden, 1) << "only course cards close the item explorer";
}

TEST_F(CardBehaviourTest, CardsOfOneResourceShareOneHandler) {
  CResourceItemExUI* first = AddCard(2);
  CResourceItemExUI* second = AddCard(2);
  CResourceItemExUI* other = AddCard(2, -1, L"Other");
  EXPECT_EQ(first->GetHandler(), second->GetHandler());
  EXPECT_NE(first->GetHandler(), other->GetHandler());
  EXPECT_EQ(first->GetHandler()->IndexOf(second), 1);
  Root()->Remove(first);
  // The key joins the kind and the identifier, 2 and id-Water cycle here. The shared handler
  // outlives the first card because the second still uses it.
  EXPECT_EQ(FindSharedHandler(L"2:id-Water cycle"), second->GetHandler());
  Root()->Remove(second);
  EXPECT_EQ(FindSharedHandler(L"2:id-Water cycle"), nullptr) << "the last card out released the handler";
}

TEST_F(CardBehaviourTest, VRCardsStartAndPauseTheirDownload) {
  // Without a url there is nothing to download, so the tip takes the place of the toolbar.
  CResourceItemExUI* empty = AddCard(12, -1, L"Empty", L"");
  EXPECT_TRUE(Part(empty, L"lay_emptytip")->IsVisible());
  EXPECT_FALSE(Part(empty, L"toolbar")->IsVisible());
  CResourceItemExUI* card = AddCard(12);
  EXPECT_FALSE(card->DragFlag());
  EXPECT_FALSE(Part(card, L"btn1")->IsVisible());
  EXPECT_TRUE(Part(card, L"btn_start")->IsVisible());
  // The buttons follow the download's callbacks: progress brings up pause, state 3 brings back
  // start, and completion replaces start with btn1. The two clicks reach the handler as codes 8
  // and 9.
  Click(Part(card, L"btn_start"));
  CDownloadResult progress;
  progress.progress = 0.2f;
  card->OnResult(progress);
  EXPECT_TRUE(Part(card, L"btn_pause")->IsVisible());
  EXPECT_TRUE(Part(card, L"btn_pause")->IsEnabled()) << "a running VR download can be paused";
  Click(Part(card, L"btn_pause"));
  card->OnStateChanged(StateRecord(3));
  EXPECT_TRUE(Part(card, L"btn_start")->IsVisible());
  CDownloadResult done;
  card->OnCompleted(done);
  EXPECT_TRUE(Part(card, L"btn1")->IsVisible());
  EXPECT_FALSE(Part(card, L"btn_start")->IsVisible());
  // Exactly two: the progress, state and completion reports must not be recorded as calls of their
  // own.
  ASSERT_EQ(Handler(card).calls.size(), 2u);
  EXPECT_EQ(Handler(card).calls[0].code, 8u);
  EXPECT_EQ(Handler(card).calls[1].code, 9u);
}

TEST_F(CardBehaviourTest, ACardWithoutAHandlerIgnoresTheTeacher) {
  // With the slot empty before the card is made, the card gets no handler; clicks must pass
  // without one, and the name stays blank.
  ItemHandlerFactorySlot::Install(nullptr);
  auto* card = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, 2, 0, true));
  Root()->Add(card);
  Click(Part(card, L"item"));
  Click(Part(card, L"btn1"));
  Raise(Part(card, L"empty"), DuiLib::UIEVENT_RBUTTONUP);
  EXPECT_TRUE(static_cast<DuiLib::CLabelUI*>(Part(card, L"name"))->GetText().IsEmpty());
}

}  // namespace
}  // namespace orva::test
