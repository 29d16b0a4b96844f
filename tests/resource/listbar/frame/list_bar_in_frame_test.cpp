// The list bar in the program's frame on the test display: a click on a cloud
// row through the X server fills the group explorer from the loopback cloud (or
// the row's own page of it, for experiments, templates and new words), a
// seven-digit count and a long subject name in another script stay inside
// their labels and show as text, the subject-tool row's see-more lays the
// subject-tool browser over the frame, and a logout puts the drive's login
// panel back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cloud/current/current_chapter.h"
#include "core/stream/byte_stream.h"
#include "cloud/tree/category_tree.h"
#include "core/text/string_convert.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "app/controls/more_button_layouts.h"
#include "app/controls/slider_tab_layout.h"
#include "app/services/subject_tool_browser.h"
#include "app/shell/subject_tool_catalogue_slot.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/list_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/win/window_update.h"
#include "resource/card/item_handler_factory.h"
#include "resource/card/record_only_handler.h"
#include "resource/card/thumbnail_item_ui.h"
#include "resource/explorer/explorer_slots.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/listbar/bar/cloud_category_rows.h"
#include "resource/listbar/bar/list_bar_dlg.h"
#include "resource/listbar/bar/list_bar_services.h"
#include "resource/listbar/bar/source_buttons.h"
#include "resource/listbar/bar/subject_tool_catalogue.h"
#include "resource/listbar/count_badge.h"
#include "resource/preview/host/host_window_slots.h"
#include "resource/preview/host/normal_edit_state_window.h"
#include "resource/subjecttool/see_more_subject_tool_view_ui.h"
#include "tests/support/cloudsim/resource_lists_module.h"
#include "tests/support/frame_png.h"
#include "tests/support/tool_catalogue_folder.h"

// Last: the X headers define short macro names.
#include "tests/resource/explorer/frame/explorer_frame_fixture.h"

namespace orva::test {
namespace {

const std::wstring kSubjectName = L"བོད་ཡིག་དང་རིག་གནས་ཀྱི་སློབ་ཚན་རྒྱས་པ། སྐད་ཡིག་གི་སློབ་ཚན།";

const std::vector<std::string> kQuestions = {"细胞的结构（选择题）", "细胞膜的功能（判断题）", "细胞核（填空题）"};

// A catalogue that knows one subject, by a long name in Tibetan, with no tools.
struct SLongNamedSubject : ISubjectToolConfig {
  std::wstring FindToolEntry(const std::wstring& code) override { return code == L"TIB" ? kSubjectName : L""; }
  void FindTool(const std::wstring&, std::vector<ModelHandle<CSubjectToolModel>>&) override {}
  int GetToolCount() override { return 0; }
};

// The label's whole text is wider than the label, it is one line cut with an ellipsis, and it is no markup.
void ExpectCutAsText(DuiLib::CLabelUI* label, DuiLib::CPaintManagerUI& manager, const RECT& within) {
  const RECT box = label->GetPos();
  EXPECT_GE(box.left, within.left);
  EXPECT_LE(box.right, within.right) << "the label runs out of its window";
  EXPECT_FALSE(label->IsShowHtml()) << "a name is text, never markup";
  EXPECT_TRUE(label->GetTextStyle() & DT_SINGLELINE);
  EXPECT_TRUE(label->GetTextStyle() & DT_END_ELLIPSIS);
  const SIZE whole = DuiLib::CRenderEngine::GetTextSize(manager.GetPaintDC(), &manager, label->GetText().GetData(),
                                                        label->GetFont(), DT_SINGLELINE);
  EXPECT_GT(whole.cx, box.right - box.left) << "the name is long enough to need cutting";
}

class ListBarInFrameTest : public ExplorerFrameTest {
 protected:
  void SetUp() override {
    ExplorerFrameTest::SetUp();
    if (!Ready()) return;
    auto lists = std::make_unique<cloudsim::ResourceListsModule>();
    lists->AddGenerated("question", kQuestions);
    m_server.Add(std::move(lists));
    // As start-up: the cards read their records until the resource handlers come.
    ItemHandlerFactorySlot::Install(&m_handlers);
    InstallExplorerSlots();  // in start-up's order: the bar's services wrap the explorers'
    InstallListBar();
    SubjectToolConfigSlot::Install(&m_catalogue);
  }
  void TearDown() override {
    if (::IsWindow(CNormalEditStateWindow::GetInstance()->GetHWND())) CNormalEditStateWindow::GetInstance()->HideWindow();
    SubjectToolBrowserSlot::Install(nullptr);
    SubjectToolConfigSlot::Install(nullptr);
    if (CCategoryTree* tree = CCategoryTree::Existing()) tree->SetSubjectCode(L"");
    ExplorerFrameTest::TearDown();
  }
  // The bar in the maximised frame, shown; null when there is none.
  CListBarDlg* ShownBar() {
    CMainFrame* frame = MakeFrame();
    if (frame == nullptr) return nullptr;
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    CListBarDlg* bar = CListBarDlg::GetInstance(frame->GetSafeHwnd());
    if (!PumpMessagesUntil([&] { return bar->GetHWND() && ::IsWindowVisible(bar->GetHWND()); })) {
      ADD_FAILURE() << "the bar never showed";
      return nullptr;
    }
    return bar;
  }
  void Capture(const char* name) {
    ::InvalidateRect(frameWindow, nullptr, TRUE);
    PumpWindowMessages();
    // Kept for a person to look at.
    EXPECT_TRUE(SaveFramePng(orva::win::CaptureWindow(frameWindow), std::filesystem::path(ORVA_TEST_OUTPUT_DIR) / name));
  }

  // The chapter chosen, kept and announced as the chapter window does; false when the cloud's rows never came.
  static bool ChooseTheFirstSection(CListBarDlg* bar) {
    SetCurrentChapter(Utf8ToWide(cloudsim::ResourceListsModule::kSectionOne), L"Section", 0);
    CByteStream chapter(1024);
    chapter.WriteWString(Utf8ToWide(cloudsim::ResourceListsModule::kSectionOne));
    chapter.WriteWString(L"Section");
    chapter.WriteInt(0);
    chapter.position = 0;
    BroadcastStreamEvent(&chapter, event_id::kChapterChanged);
    if (!PumpMessagesUntil([&] { return bar->Find(L"zvcloudreslist")->IsVisible(); })) return false;
    ::UpdateWindow(bar->GetHWND());
    PumpWindowMessages();
    return true;
  }

  // As a chapter chosen leaves the bar: the cloud rows in place of the chapter choice.
  static void ShowCloudRows(CListBarDlg* bar) {
    bar->Find(L"zvclondselectchapter")->SetVisible(false);
    bar->Find(L"zvcloudreslist")->SetVisible(true);
    ::InvalidateRect(bar->GetHWND(), nullptr, TRUE);
    ::UpdateWindow(bar->GetHWND());
    PumpWindowMessages();
  }

  SLongNamedSubject m_catalogue;
  CRecordOnlyHandlerFactory m_handlers;
};

// The teacher's click on the cloud's question row, through the X server, fills the group explorer with the
// chapter's questions from the cloud, and the row counts them.
TEST_F(ListBarInFrameTest, AClickOnTheQuestionRowFillsTheExplorerWithTheChaptersQuestions) {
  CListBarDlg* bar = ShownBar();
  ASSERT_NE(bar, nullptr) << "the frame shows no list bar";
  ASSERT_TRUE(ChooseTheFirstSection(bar)) << "the chapter did not open the cloud's rows";
  auto* row = dynamic_cast<CListBarItem*>(bar->Find(L"QuestionElement"));
  ASSERT_NE(row, nullptr);
  ClickAt(MiddleOnScreen(bar->GetHWND(), row), Button1);
  CGroupExplorerUI& panel = *CGroupExplorerUI::GetInstance();
  auto cards = [&] { return panel.Content() ? panel.Content()->GetItemCount() : 0; };
  ASSERT_TRUE(PumpMessagesUntil([&] { return cards() >= static_cast<int>(kQuestions.size()); }))
      << "the questions did not arrive: " << cards() << " cards after the click on category " << bar->CurrentKind();
  EXPECT_TRUE(::IsWindowVisible(panel.GetHWND()));
  std::vector<std::wstring> names;
  for (int i = 0; i < cards(); ++i) {
    if (auto* name = FindCardControl<DuiLib::CLabelUI>(panel.Content()->GetItemAt(i), L"name")) {
      names.push_back(name->GetText().Str());
    }
  }
  for (const std::string& question : kQuestions) {
    EXPECT_NE(std::find(names.begin(), names.end(), Utf8ToWide(question)), names.end()) << question << " is on no card";
  }
  EXPECT_EQ(bar->CurrentKind(), row->kind);
  // The chapter's count comes on a worker and is handed over through the frame, made after the bar's rows.
  auto* count = dynamic_cast<DuiLib::CLabelUI*>(row->FindSubControl(L"CurCount"));
  ASSERT_NE(count, nullptr);
  EXPECT_TRUE(PumpMessagesUntil([&] { return count->GetText().Str() == std::to_wstring(cards()); }))
      << "the row counts " << WideToUtf8(count->GetText().Str()) << " for " << cards() << " cards";
  Capture("list-bar-questions.png");
}

// The teacher's clicks on the experiment, template and new-word rows, through the X server, each open the row's
// own page of the panel with the cloud's cards, not the result list.
TEST_F(ListBarInFrameTest, TheExperimentTemplateAndNewWordRowsOpenTheirOwnPagesOfThePanel) {
  CCategoryTree::GetInstance();  // the templates are asked of the course's catalogue, as after the course choice
  CListBarDlg* bar = ShownBar();
  ASSERT_NE(bar, nullptr) << "the frame shows no list bar";
  ASSERT_TRUE(ChooseTheFirstSection(bar)) << "the chapter did not open the cloud's rows";
  CGroupExplorerUI& panel = *CGroupExplorerUI::GetInstance();
  struct SCase {
    const wchar_t* row;
    ERowPage page;
    std::wstring firstCard;
    const char* shot;
  };
  const SCase cases[] = {
      {L"ExperimentElement", ERowPage::kExperiments, L"观察洋葱表皮细胞", "list-bar-experiments.png"},
      {L"TemplateElement", ERowPage::kCloudTemplates, L"绿色生物背景", "list-bar-templates.png"},
      {L"NewWordElement", ERowPage::kNewWords, L"胞", "list-bar-new-words.png"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.row));
    auto* row = dynamic_cast<CListBarItem*>(bar->Find(c.row));
    ASSERT_NE(row, nullptr);
    DuiLib::CContainerUI* cards = panel.RowPageCards(c.page);
    ASSERT_NE(cards, nullptr);
    ClickAt(MiddleOnScreen(bar->GetHWND(), row), Button1);
    ASSERT_TRUE(PumpMessagesUntil([&] {
      return panel.Pages()->GetCurSel() == panel.RowPageIndex(c.page) && cards->GetCount() > 0;
    })) << "the row's page did not come: page " << panel.Pages()->GetCurSel() << " with " << cards->GetCount()
        << " cards after the click on category " << bar->CurrentKind();
    EXPECT_TRUE(::IsWindowVisible(panel.GetHWND()));
    EXPECT_TRUE(cards->IsVisible());
    auto* name = FindCardControl<DuiLib::CLabelUI>(cards->GetItemAt(0), L"name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText().Str(), c.firstCard);
    // Once the page has slid in, its cards lie inside the panel's window.
    EXPECT_TRUE(PumpMessagesUntil([&] { return !panel.Pages()->IsSliding(); }));
    RECT client{};
    ::GetClientRect(panel.GetHWND(), &client);
    const RECT card = cards->GetItemAt(0)->GetPos();
    EXPECT_GE(card.left, client.left);
    EXPECT_LE(card.right, client.right) << "the first card runs out of the panel";
    EXPECT_GT(card.bottom - card.top, 0);
    Capture(c.shot);
  }
}

// Every cloud row's two counts, whether they came from the cloud or are still the first "0", are drawn whole inside
// their row, each as wide as its digits, so the total follows the current count and its separator.
TEST_F(ListBarInFrameTest, EveryRowsCountsAreDrawnWholeInsideTheRow) {
  CListBarDlg* bar = ShownBar();
  ASSERT_NE(bar, nullptr) << "the frame shows no list bar";
  DuiLib::CPaintManagerUI& manager = bar->GetPaintManager();
  ShowCloudRows(bar);
  auto* list = dynamic_cast<DuiLib::CListUI*>(bar->Find(L"zvcloudreslist"));
  ASSERT_NE(list, nullptr);
  PumpMessagesUntil([] { return false; }, 1500);
  ::InvalidateRect(bar->GetHWND(), nullptr, TRUE);
  ::UpdateWindow(bar->GetHWND());
  PumpWindowMessages();
  int checked = 0;
  for (int i = 0; i < list->GetCount(); ++i) {
    auto* row = dynamic_cast<DuiLib::CContainerUI*>(list->GetItemAt(i));
    auto* counts = row != nullptr ? dynamic_cast<DuiLib::CContainerUI*>(row->FindSubControl(L"CountContainer")) : nullptr;
    if (counts == nullptr || !row->IsVisible()) continue;
    const RECT rowBox = counts->GetPos();
    SCOPED_TRACE(WideToUtf8(row->GetName().Str()));
    LONG previousRight = rowBox.left;
    for (const wchar_t* name : {L"CurCount", L"TotalCount"}) {
      auto* label = dynamic_cast<DuiLib::CLabelUI*>(row->FindSubControl(name));
      if (label == nullptr || !label->IsVisible() || label->GetText().IsEmpty()) continue;
      ++checked;
      const RECT box = label->GetPos();
      const SIZE text = DuiLib::CRenderEngine::GetTextSize(manager.GetPaintDC(), &manager, label->GetText().GetData(),
                                                           label->GetFont(), DT_SINGLELINE);
      EXPECT_GE(box.right - box.left, text.cx) << WideToUtf8(label->GetText().Str()) << " is cut";
      EXPECT_LE(box.right - box.left, text.cx + 2) << WideToUtf8(name) << " spreads over the row, away from the other";
      EXPECT_LE(box.right, rowBox.right) << WideToUtf8(name) << " runs out of its row";
      EXPECT_GE(box.left, previousRight);
      previousRight = box.right;
    }
  }
  EXPECT_GT(checked, 0);
  Capture("list-bar-row-counts.png");
}

TEST_F(ListBarInFrameTest, ASevenDigitCountAndALongSubjectNameStayInsideTheirLabelsAsText) {
  CListBarDlg* bar = ShownBar();
  ASSERT_NE(bar, nullptr) << "the frame shows no list bar";
  DuiLib::CPaintManagerUI& manager = bar->GetPaintManager();
  ShowCloudRows(bar);
  auto* row = dynamic_cast<CListCloudAssetsItem*>(bar->Find(L"AssetsElement"));
  ASSERT_NE(row, nullptr);
  auto* current = dynamic_cast<DuiLib::CLabelUI*>(row->FindSubControl(L"CurCount"));
  auto* total = dynamic_cast<DuiLib::CLabelUI*>(row->FindSubControl(L"TotalCount"));
  ASSERT_TRUE(current && total);
  ShowCountText(current, 12);
  ShowCountText(total, 1234567);
  ::InvalidateRect(bar->GetHWND(), nullptr, TRUE);
  ::UpdateWindow(bar->GetHWND());
  PumpWindowMessages();
  EXPECT_EQ(total->GetText().Str(), L"1234567");
  EXPECT_FALSE(total->IsShowHtml());
  const RECT rowBox = row->GetPos();
  const RECT shown = total->GetPos();
  const SIZE digits = DuiLib::CRenderEngine::GetTextSize(manager.GetPaintDC(), &manager, total->GetText().GetData(),
                                                         total->GetFont(), DT_SINGLELINE);
  EXPECT_LE(shown.right, rowBox.right) << "the count runs out of its row: " << shown.left << ".." << shown.right;
  EXPECT_GE(shown.right - shown.left, digits.cx) << "the count's label is narrower than its seven digits";

  CCategoryTree::GetInstance()->SetSubjectCode(L"TIB");
  auto* tools = dynamic_cast<CListCloudSubjectToolItem*>(bar->Find(L"SubjectToolElement"));
  ASSERT_NE(tools, nullptr);
  auto* list = dynamic_cast<DuiLib::CListUI*>(bar->Find(L"zvcloudreslist"));
  ASSERT_NE(list, nullptr);
  list->SelectItem(list->GetItemIndex(tools), false);
  manager.SendNotify(tools, L"itemclick");
  CGroupExplorerUI& panel = *CGroupExplorerUI::GetInstance();
  ASSERT_TRUE(PumpMessagesUntil([&] { return ::IsWindowVisible(panel.GetHWND()) != FALSE; }));
  EXPECT_EQ(panel.GetTitleText().Str(), tools->name + L"-" + kSubjectName);
  auto* title = dynamic_cast<DuiLib::CLabelUI*>(panel.GetPaintManager().FindControl(L"type_name"));
  ASSERT_NE(title, nullptr);
  ::InvalidateRect(panel.GetHWND(), nullptr, TRUE);
  ::UpdateWindow(panel.GetHWND());
  PumpWindowMessages();
  RECT client{};
  ::GetClientRect(panel.GetHWND(), &client);
  ExpectCutAsText(title, panel.GetPaintManager(), client);
  // No stroke of the name is drawn above or below its label, however tall the script's stacks are.
  const orva::win::SFrame shot = orva::win::CaptureWindow(panel.GetHWND());
  const RECT box = title->GetPos();
  int outside = 0;
  for (LONG y = 0; y < std::min<LONG>(shot.size.cy, box.bottom + 12); ++y) {
    if (y >= box.top && y < box.bottom) continue;
    for (LONG x = box.left; x < std::min<LONG>(box.right, shot.size.cx); ++x) {
      const uint32_t rgb = shot.pixels[y * shot.size.cx + x];
      outside += ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) < 3 * 110;
    }
  }
  EXPECT_EQ(outside, 0) << "dark pixels of the name outside its label " << box.left << "," << box.top << ".."
                        << box.right << "," << box.bottom;
  Capture("list-bar-counts-and-subject.png");
}

// With a physics chapter chosen, the teacher opens the cloud's subject-tool row and asks its page for more,
// each through the X server: the subject-tool browser comes over the frame with the catalogue's first page of
// cards, each at its own size in its column; the page bar's second page holds the rest, and the close puts the
// browser away.
TEST_F(ListBarInFrameTest, TheSubjectToolRowsSeeMoreLaysTheBrowserOverTheFrameWhosePagesTurnAndWhoseCloseEndsIt) {
  using View = CSeeMoreSubjectToolViewUI;
  // The classroom's catalogue: seven of its twelve tools are physics tools (subject id 1).
  PlaceToolCatalogue(ORVA_CATALOGUE_DATA);
  InstallSubjectToolCatalogue();
  RegisterPreviewHostClasses(nullptr);
  InstallPreviewHostWindows();
  SubjectToolBrowserSlot::Install(View::GetInstance());
  CListBarDlg* bar = ShownBar();
  ASSERT_NE(bar, nullptr) << "the frame shows no list bar";
  CCategoryTree::GetInstance()->SetSubjectCode(L"$SB0400");
  ASSERT_TRUE(ChooseTheFirstSection(bar)) << "the chapter did not open the cloud's rows";
  auto* row = dynamic_cast<CListCloudSubjectToolItem*>(bar->Find(L"SubjectToolElement"));
  ASSERT_NE(row, nullptr);
  ClickAt(MiddleOnScreen(bar->GetHWND(), row), Button1);
  CGroupExplorerUI& panel = *CGroupExplorerUI::GetInstance();
  DuiLib::CContainerUI* page = panel.SubjectToolPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(PumpMessagesUntil([&] {
    return ::IsWindowVisible(panel.GetHWND()) && panel.Pages()->GetCurSel() == panel.Pages()->GetItemIndex(page);
  })) << "the row's click did not show its page";
  ::UpdateWindow(panel.GetHWND());
  PumpWindowMessages();
  ClickAt(MiddleOnScreen(panel.GetHWND(), page->FindSubControl(L"btn_watch_more")), Button1);
  CNormalEditStateWindow& window = *CNormalEditStateWindow::GetInstance();
  View& browser = *View::GetInstance();
  ASSERT_TRUE(PumpMessagesUntil([&] {
    return ::IsWindowVisible(window.GetHWND()) && window.GetContentTag() == View::kContentTag &&
           browser.StateOf(L"all") != nullptr && browser.StateOf(L"all")->list->GetCount() == browser.PageSize();
  })) << "the see-more did not bring the browser with a page of cards";
  RECT frameBox{};
  RECT box{};
  ::GetWindowRect(frameWindow, &frameBox);
  ::GetWindowRect(window.GetHWND(), &box);
  // Over the frame's presentation area, from its left edge under its title bar to the side panel.
  EXPECT_TRUE(std::abs(box.left - frameBox.left) <= 8 && box.top > frameBox.top && box.right < frameBox.right &&
              box.bottom <= frameBox.bottom + 8 && box.right - box.left > (frameBox.right - frameBox.left) / 2)
      << "the browser does not lie over the frame: " << box.left << "," << box.top << ".." << box.right << ","
      << box.bottom << " over " << frameBox.left << "," << frameBox.top << ".." << frameBox.right << ","
      << frameBox.bottom;
  ::UpdateWindow(window.GetHWND());
  PumpWindowMessages();
  const View::SPageState& all = *browser.StateOf(L"all");
  const int columns = View::ColumnsFor(browser.MonitorWidth());
  const int width = View::CardWidthFor(browser.MonitorWidth());
  const RECT first = all.list->GetItemAt(0)->GetPos();
  for (int i = 0; i < all.list->GetCount(); ++i) {
    const RECT card = all.list->GetItemAt(i)->GetPos();
    EXPECT_EQ(card.right - card.left, width) << "card " << i;
    EXPECT_EQ(card.bottom - card.top, 173) << "card " << i;
    EXPECT_EQ(card.left, first.left + (i % columns) * (width + 16)) << "card " << i;
  }
  // Between two cards of a row the page shows through; under the first card it does not, all across.
  const orva::win::SFrame shot = orva::win::CaptureWindow(window.GetHWND());
  const RECT second = all.list->GetItemAt(1)->GetPos();
  const LONG middle = (first.top + first.bottom) / 2;
  ASSERT_LT(middle, shot.size.cy);
  const uint32_t pageColour = 0xF2F2F2;
  for (LONG x = first.right; x < second.left; ++x) {
    EXPECT_EQ(shot.pixels[middle * shot.size.cx + x] & 0xFFFFFF, pageColour) << "the gap at x " << x;
  }
  Capture("list-bar-subject-tool-browser.png");
  EXPECT_TRUE(SaveFramePng(shot, std::filesystem::path(ORVA_TEST_OUTPUT_DIR) / "subject-tool-browser.png"));

  DuiLib::CControlUI* secondPage = nullptr;
  for (int i = 0; i < all.bar->GetCount(); ++i) {
    if (all.bar->GetItemAt(i)->GetText().Str() == L"2") secondPage = all.bar->GetItemAt(i);
  }
  ASSERT_NE(secondPage, nullptr) << "the catalogue fills more than one page";
  ClickAt(MiddleOnScreen(window.GetHWND(), secondPage), Button1);
  EXPECT_TRUE(PumpMessagesUntil([&] { return all.current == 1; })) << "the bar's second page was not turned to";
  EXPECT_EQ(all.list->GetCount(), all.total - browser.PageSize());
  ::UpdateWindow(window.GetHWND());
  PumpWindowMessages();
  ClickAt(MiddleOnScreen(window.GetHWND(), window.GetPaintManager().FindControl(L"btn_close")), Button1);
  EXPECT_TRUE(PumpMessagesUntil([&] { return !::IsWindowVisible(window.GetHWND()); }))
      << "the browser stayed after its close";
}

TEST_F(ListBarInFrameTest, LoggingOutPutsTheDrivesLoginPanelInTheBar) {
  m_user.userId = 77;
  CListBarDlg* bar = ShownBar();
  ASSERT_NE(bar, nullptr) << "the frame shows no list bar";
  auto* drive = dynamic_cast<CListBarKobbinExpandButton*>(bar->Find(L"zvkobbinres"));
  ASSERT_NE(drive, nullptr);
  drive->Expand(true);
  ASSERT_TRUE(bar->Find(L"zvkobbinreslist")->IsVisible());
  EXPECT_FALSE(bar->Find(L"zvkobbinlogin")->IsVisible());
  m_user.userId = 0;
  BroadcastEvent(event_id::kLoggedOut, 0, 0);
  PumpWindowMessages();
  EXPECT_TRUE(bar->Find(L"zvkobbinlogin")->IsVisible());
  EXPECT_FALSE(bar->Find(L"zvkobbinreslist")->IsVisible());
  EXPECT_TRUE(drive->IsExpanded());
  RECT barBox{};
  ::GetClientRect(bar->GetHWND(), &barBox);
  const RECT login = bar->Find(L"zvkobbinlogin")->GetPos();
  EXPECT_GT(login.bottom - login.top, 0);
  EXPECT_LE(login.right, barBox.right);
  Capture("list-bar-logged-out.png");
}

}  // namespace
}  // namespace orva::test
