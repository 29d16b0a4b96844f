// The word-card preview over the presentation area (the normal edit-state
// window) on real new-word cards of the program's factory, each word set's
// package packed by cloudsim's courseware-object archive service: the
// preview button opens it on the card pressed, the card's handler fetches
// the package and hands back the card's page, which the tool page shows in
// the window's browser laid over the card area; paging stays within the
// ends, and a card fetched for another card or after another preview took
// the window is not shown.
#include <gtest/gtest.h>

#include <json/json.h>

#include "app/controls/toast.h"
#include "app/services/kyr_player.h"
#include "app/services/resource_neighbours.h"
#include "app/tools/add_tool_script.h"
#include "app/tools/local_player_url_builder.h"
#include "cloud/archive/zv_cloud_question_manager.h"
#include "cloud/model/new_word_model.h"
#include "core/events/event_bus.h"
#include "platform/dui/language.h"
#include "platform/win/display.h"
#include "platform/win/window_placement.h"
#include "resource/handler/item_handler.h"
#include "resource/listbar/bar/subject_tool_catalogue.h"
#include "resource/preview/newword/new_word_preview_ui.h"
#include "tests/resource/preview/preview_host_fixture.h"
#include "tests/support/frame_png.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"
#include "tests/support/raw_zip.h"

namespace orva::test {
namespace {

// The classroom's catalogue, holding the word-card tool's page.
struct SWordCardCatalogue : subject_tool_catalogue::SNoCatalogue {
  std::wstring GetToolValue(const std::wstring& code) override {
    return code == CNewWordPreviewUI::kWordCardTool ? L"https://tools.example/word'card" : L"";
  }
};

class NewWordPreviewTest : public PreviewHostTest {
 protected:
  void SetUp() override {
    PreviewHostTest::SetUp();
    if (HasFatalFailure()) return;
    KyrPlayerSlot::Install(&m_player);
    SubjectToolConfigSlot::Install(&m_catalogue);
    PlaceZipHelper();
    CZVCloudCoursewareObjectsManager::GetInstance()->Start();
  }
  void TearDown() override {
    Preview().ClearItems();
    m_window.List()->RemoveAll();
    CZVCloudCoursewareObjectsManager::GetInstance()->Stop();
    SubjectToolConfigSlot::Install(nullptr);
    KyrPlayerSlot::Install(nullptr);
    PreviewHostTest::TearDown();
  }
  static CNewWordPreviewUI& Preview() { return *CNewWordPreviewUI::GetInstance(); }
  static CNormalEditStateWindow& Pane() { return *CNormalEditStateWindow::GetInstance(); }

  // The cards of one word set; packed: whether the platform has its package.
  std::vector<CResourceItemExUI*> WordSet(const std::wstring& identifier, const std::vector<std::wstring>& phonetics,
                                          bool packed = true) {
    if (packed) {
      m_lifecycle.AddArchive("coursewareobjects", WideToUtf8(identifier), CRawZip::Of({{"index.html", "<p>word</p>"}}));
    }
    std::vector<CResourceItemExUI*> cards;
    for (size_t i = 0; i < phonetics.size(); ++i) {
      auto* word = new CNewWordModel();
      word->kind = 15;
      word->text = L"\u80de";
      word->identifier = identifier;
      word->phonetic = phonetics[i];
      word->pictureCount = static_cast<int>(phonetics.size());
      word->pictureIndex = static_cast<int>(i);
      cards.push_back(CreateResourceModelItem(ModelHandle<IModel>(word)));
      m_window.List()->Add(cards.back());
    }
    PaintWindow();
    return cards;
  }
  // The card's preview button, as the card's own click sends it.
  static void PressPreview(CResourceItemExUI* card) {
    DuiLib::TNotifyUI press{};
    press.pSender = card;
    press.wParam = 2;
    card->GetHandler()->SetTrigger(card);
    card->GetHandler()->OnButton(press);
  }
  static bool Loading() { return Pane().GetPaintManager().FindControl(L"loadinglayout")->IsVisible(); }
  // The phonetic of the card the preview shows; empty while none.
  static std::string ShownPhonetic() {
    Json::Value page;
    if (!Json::Reader().parse(WideToUtf8(Preview().CardData()), page)) return {};
    return page["eventData"]["phonetic"].asString();
  }
  static bool WaitForCard(const std::string& phonetic) {
    return PumpUntil([&] { return ShownPhonetic() == phonetic && !Loading(); });
  }

  cloudsim::LifecycleAssetsModule& m_lifecycle = m_server.AddModule<cloudsim::LifecycleAssetsModule>(m_store);
  // The do-nothing player answers that the player and its browser are ready.
  kyr_player::SNoKyrPlayer m_player;
  SWordCardCatalogue m_catalogue;
};

TEST_F(NewWordPreviewTest, ThePreviewButtonShowsTheCardsPageInTheBrowserOverTheCardArea) {
  const std::vector<CResourceItemExUI*> cards = WordSet(L"w-set", {L"bao1", L"pao2", L"tao3"});
  PressPreview(cards[1]);
  ASSERT_EQ(Preview().Entries().size(), 3u) << "the list's word cards, in list order";
  EXPECT_EQ(Preview().Entries()[2].card, cards[2]);
  EXPECT_EQ(Preview().CurrentIndex(), 1u);
  EXPECT_EQ(Pane().GetContentTag(), CNewWordPreviewUI::kContentTag);
  EXPECT_TRUE(IsWindowVisible(Pane().GetHWND()));
  ASSERT_TRUE(WaitForCard("pao2")) << "the pressed card's page arrived";

  Json::Value page;
  ASSERT_TRUE(Json::Reader().parse(WideToUtf8(Preview().CardData()), page));
  EXPECT_EQ(page["eventName"].asString(), "ShowWordCard");
  EXPECT_EQ(page["eventData"]["scene"].asString(), "Preview");
  EXPECT_EQ(page["eventData"]["identify"].asString(), "w-set");
  const std::string root = page["eventData"]["resourceRoot"].asString();
  ASSERT_EQ(root.rfind("file:///", 0), 0u) << root;
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path("/" + root.substr(8)) / "index.html")) << root;
  EXPECT_EQ(Preview().PageAddress(), CLocalPlayerUrlBuilder::GetInstance()->BuildToolPageUrl(false));
  EXPECT_EQ(Preview().LastScript(), BuildAddToolScript(L"https://tools.example/word'card", Preview().CardData()));
  EXPECT_EQ(Preview().LastScript().rfind(LR"(player.addTool("https://tools.example/word'card",{)", 0), 0u)
      << "the tool's address goes in as a JSON string, the card as its object";

  for (const SIZE size : {SIZE{900, 700}, SIZE{700, 560}}) {
    ::MoveWindow(Pane().GetHWND(), 0, 0, size.cx, size.cy, FALSE);
    LayOut(Pane());
    LayOut(Pane());
    const RECT area = Pane().GetPaintManager().FindControl(L"imagelayout")->GetPos();
    RECT host{};
    ::GetWindowRect(Pane().GetHostWindow(), &host);
    POINT origin{area.left, area.top};
    ::ClientToScreen(Pane().GetHWND(), &origin);
    EXPECT_EQ(host.left, origin.x) << size.cx;
    EXPECT_EQ(host.top, origin.y) << size.cx;
    EXPECT_EQ(host.right - host.left, area.right - area.left) << size.cx;
    EXPECT_EQ(host.bottom - host.top, area.bottom - area.top) << size.cx;
  }
  EXPECT_TRUE(SaveFramePng(orva::win::CaptureWindow(Pane().GetHWND()),
                           std::filesystem::path(ORVA_TEST_OUTPUT_DIR) / "word-card-preview.png"));
}

TEST_F(NewWordPreviewTest, PagingStaysWithinTheEndsAndACardForAnotherCardOrAnotherPreviewIsDropped) {
  const std::vector<CResourceItemExUI*> cards = WordSet(L"w-page", {L"bao1", L"pao2"});
  PressPreview(cards[0]);
  ASSERT_TRUE(WaitForCard("bao1"));
  EXPECT_FALSE(Preview().OnPrevious()) << "the first card";
  EXPECT_EQ(Preview().CurrentIndex(), 0u);
  EXPECT_TRUE(Preview().OnNext());
  ASSERT_TRUE(WaitForCard("pao2"));
  EXPECT_FALSE(Preview().OnNext()) << "the last card";
  EXPECT_EQ(ShownPhonetic(), "pao2") << "the last card stays on show";

  const std::wstring shown = Preview().CardData();
  ResourcePreviewsSlot::Get().ShowWordCardPreview(cards[0]->GetHandler(), L"{\"late\":1}");
  EXPECT_EQ(Preview().CardData(), shown) << "the first card's page came after the preview moved on";
  Pane().SetContentTag(CNormalEditStateWindow::kEBookTag);
  Preview().ShowWordCard(L"{\"other\":1}");
  EXPECT_EQ(Preview().CardData(), shown) << "another preview has the window";
  Pane().SetContentTag(CNewWordPreviewUI::kContentTag);

  auto* handler = dynamic_cast<CItemHandler*>(Preview().Entries()[1].handler);
  ASSERT_NE(handler, nullptr);
  const int holders = handler->GetCount();
  CEventBus::GetInstance()->Dispatch(CNewWordPreviewUI::kChapterChangedEvent, 0, 0, 0);
  EXPECT_FALSE(IsWindowVisible(Pane().GetHWND())) << "a new chapter closes the preview";
  EXPECT_EQ(handler->GetCount(), holders - 1) << "and it no longer hears the handler";
}

TEST_F(NewWordPreviewTest, ACardWhosePackageCannotBeFetchedIsReportedAndStopsTheLoading) {
  const std::vector<CResourceItemExUI*> cards = WordSet(L"w-gone", {L"bao1"}, false);
  CToast::GetInstance()->HideToast();
  const std::wstring before = Preview().CardData();
  PressPreview(cards[0]);
  EXPECT_TRUE(IsWindowVisible(Pane().GetHWND()));
  EXPECT_TRUE(PumpUntil([] { return !Loading(); })) << "the transfer's end stops the loading";
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123038).GetData());
  EXPECT_EQ(Preview().CardData(), before) << "the browser keeps the page it had";
}

}  // namespace
}  // namespace orva::test
