// The group explorer in the program's frame on the test display: start-up's
// courseware list arrives from the loopback cloud and every title, however
// long, in whatever script, and even when it looks like markup, shows as
// itself on one line, cut with an ellipsis; the login pane then takes the
// cards' place in the whole panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <typeinfo>
#include <string>
#include <vector>

#include "account/account_panel_host.h"
#include "account/client/zv_cloud_user.h"
#include "app/controls/more_button_layouts.h"
#include "app/controls/slider_tab_layout.h"
#include "app/frame/main_frame.h"
#include "app/services/routing_services.h"
#include "app/skin/dui_button.h"
#include "app/skin/main_pane.h"
#include "core/events/event_bus.h"
#include "core/text/string_convert.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/win/display.h"
#include "platform/dui/render_engine.h"
#include "platform/win/window_update.h"
#include "resource/card/record_only_handler.h"
#include "resource/card/skin/local_course_item_ui.h"
#include "resource/card/skin/local_exe_item_ui.h"
#include "resource/card/skin/local_question_item_ui.h"
#include "resource/card/thumbnail_item_ui.h"
#include "resource/explorer/cloud_category_loader.h"
#include "resource/explorer/explorer_slots.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/listbar/local_catalogue.h"
#include "resource/listbar/menu_ui.h"
#include "resource/upload/panel/kobbin_upload_ui.h"
#include "resource/upload/row/upload_item_ui.h"
#include "resource/upload/upload_slots.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/support/cloudsim/resource_lists_module.h"
#include "tests/support/child_process.h"
#include "tests/support/frame_png.h"

// Last: the X headers define short macro names.
#include "tests/resource/explorer/frame/explorer_frame_fixture.h"

namespace orva::test {
namespace {

const std::vector<std::string> kTitles = {
    "第一章 细胞是生命活动的基本单位：从显微镜下的洋葱表皮细胞到动物细胞的结构与功能的完整课件",
    "བོད་ཡིག་གི་སློབ་ཚན་དང་པོ། སྐད་ཡིག་དང་རིག་གནས་ཀྱི་འབྲེལ་བ་སྐོར་གྱི་སློབ་ཚན་རྒྱས་པ།",
    "{c #FF0000}{f 180000}x",
};

constexpr int kVideoCategory = 53;
constexpr UINT kShowUploadPanelMessage = 1343;

// The peer finds only windows the X server shows.
bool Viewable(HWND window) {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return false;
  XWindowAttributes attributes{};
  const bool shown = XGetWindowAttributes(x, static_cast<Window>(orva::win::NativeWindowOf(window)), &attributes) &&
                     attributes.map_state == IsViewable;
  XCloseDisplay(x);
  return shown;
}

void LeftClickAt(POINT at) { ClickAt(at, Button1); }
void RightClickAt(POINT at) { ClickAt(at, Button3); }

// Shows a local category as the list bar hands it to the panel: its entry count, catalogue key and title.
void ShowLocalCategory(CGroupExplorerUI& panel, int category, int32_t count) {
  CByteStream shown(256);
  shown.WriteInt(count);
  shown.WriteWString(LocalCategoryKey(category - 51));
  shown.WriteWString(L"Local");
  shown.position = 0;
  panel.FillCards(category, &shown, nullptr, 1);
}

const std::string kQuestionTitle = "细胞器的功能（判断题）";
const std::string kObjectTitle = "拖拽：动物细胞与植物细胞";

// The cards anywhere inside the container (a local category's cards sit in its pager's rows).
void CollectCards(DuiLib::CContainerUI* container, std::vector<CBaseItemUI*>& cards) {
  for (DuiLib::CControlUI* control : container->Items()) {
    if (auto* card = dynamic_cast<CBaseItemUI*>(control)) {
      cards.push_back(card);
    } else if (auto* inner = dynamic_cast<DuiLib::CContainerUI*>(control)) {
      CollectCards(inner, cards);
    }
  }
}

class PanelInFrameTest : public ExplorerFrameTest {
 protected:
  void SetUp() override {
    ExplorerFrameTest::SetUp();
    if (!Ready()) return;
    auto lists = std::make_unique<cloudsim::ResourceListsModule>();
    lists->AddGenerated("courseware", kTitles);
    lists->AddGenerated("question", {kQuestionTitle});
    lists->AddGenerated("coursewareobject", {kObjectTitle});
    m_server.Add(std::move(lists));
    // As start-up: the cards read their records until the resource handlers come.
    ItemHandlerFactorySlot::Install(&m_handlers);
    InstallExplorerSlots();
  }
  void TearDown() override {
    CGroupExplorerUI::GetInstance()->FillCards(0, nullptr, nullptr, 1);
    CGroupExplorerUI::GetInstance()->SetLocalCatalogue(nullptr);
    ExplorerFrameTest::TearDown();
  }
  // The maximised frame, its panel asked for the courseware list; null when no frame was made.
  CMainFrame* ShowFrameAskingForCoursewares() {
    CMainFrame* frame = MakeFrame();
    if (frame == nullptr) return nullptr;
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    CCloudCategoryLoader::GetInstance().Open(kCoursewareCategory);
    return frame;
  }
  // The panel in the maximised frame, listing the teacher's files from the fixture's catalogue.
  CGroupExplorerUI& PanelOverTheCatalogue() {
    CMainFrame* frame = MakeFrame();
    if (frame) frame->ShowWindow(SW_SHOWMAXIMIZED);
    m_catalogue.Load();
    CGroupExplorerUI::GetInstance()->SetLocalCatalogue(&m_catalogue);
    return *CGroupExplorerUI::GetInstance();
  }
  // The card whose name label shows `title`, or null.
  DuiLib::CLabelUI* NameLabelOf(const std::wstring& title) {
    CGrowVerticalLayoutUI* content = CGroupExplorerUI::GetInstance()->Content();
    for (int i = 0; content && i < content->GetItemCount(); ++i) {
      auto* name = FindCardControl<DuiLib::CLabelUI>(content->GetItemAt(i), L"name");
      if (name && name->GetText() == title) return name;
    }
    return nullptr;
  }

  CRecordOnlyHandlerFactory m_handlers;
  CLocalCatalogue m_catalogue{nullptr};
};

TEST_F(PanelInFrameTest, TheCoursewareListFillsThePanelInItsColumnOneLineATitleShownAsItself) {
  CMainFrame* frame = ShowFrameAskingForCoursewares();
  ASSERT_NE(frame, nullptr);
  CGroupExplorerUI& panel = *CGroupExplorerUI::GetInstance();
  ASSERT_TRUE(PumpMessagesUntil([&] { return NameLabelOf(Utf8ToWide(kTitles.back())) != nullptr; }))
      << "the list did not arrive";
  ASSERT_TRUE(PumpMessagesUntil([&] { return ::IsWindowVisible(panel.GetHWND()) != FALSE; }));
  EXPECT_EQ(::GetParent(panel.GetHWND()), frame->m_wndMainPane.GetSafeHwnd()) << "the panel stands in its column";
  RECT column{};
  ::GetWindowRect(panel.GetHWND(), &column);
  EXPECT_EQ(column.right - column.left, 186);

  for (const std::string& title : kTitles) {
    const std::wstring wide = Utf8ToWide(title);
    DuiLib::CLabelUI* name = NameLabelOf(wide);
    ASSERT_NE(name, nullptr) << title;
    EXPECT_FALSE(name->IsShowHtml()) << "a title is text, never markup: " << title;
    EXPECT_TRUE(name->GetTextStyle() & DT_SINGLELINE) << title;
    EXPECT_TRUE(name->GetTextStyle() & DT_END_ELLIPSIS) << title;
  }
  // The two long titles need more room than their label has, so they end in an ellipsis.
  for (size_t i = 0; i < 2; ++i) {
    DuiLib::CLabelUI* name = NameLabelOf(Utf8ToWide(kTitles[i]));
    const RECT box = name->GetPos();
    const SIZE whole = DuiLib::CRenderEngine::GetTextSize(panel.GetPaintManager().GetPaintDC(), &panel.GetPaintManager(),
                                                          name->GetText().GetData(), name->GetFont(), DT_SINGLELINE);
    EXPECT_GT(whole.cx, box.right - box.left) << kTitles[i];
  }
  ::InvalidateRect(frame->GetSafeHwnd(), nullptr, TRUE);
  ::InvalidateRect(panel.GetHWND(), nullptr, TRUE);
  ::UpdateWindow(panel.GetHWND());
  PumpWindowMessages();
  // Kept for a person to look at: the frame with the panel in its column.
  const orva::win::SFrame shot = orva::win::CaptureWindow(frame->GetSafeHwnd());
  EXPECT_TRUE(SaveFramePng(shot, std::filesystem::path(ORVA_TEST_OUTPUT_DIR) / "panel-in-frame.png"));
  // Had the markup title been read as markup, its "x" would be red; the panel shows no red at all.
  RECT whole{};
  ::GetWindowRect(frame->GetSafeHwnd(), &whole);
  int redPixels = 0;
  for (LONG y = column.top - whole.top; y < column.bottom - whole.top && y < shot.size.cy; ++y) {
    for (LONG x = column.left - whole.left; x < column.right - whole.left && x < shot.size.cx; ++x) {
      const uint32_t argb = shot.pixels[y * shot.size.cx + x];
      redPixels += ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) < 80 && (argb & 0xFF) < 80;
    }
  }
  EXPECT_EQ(redPixels, 0);
}

// The caption's account button asks for the login pane while the courseware cards fill their narrow column: the
// panel widens for the pane while the pane slides in, and the slide keeps to the widened pages, so the pane never
// shows squeezed beside the cards and at its end fills the whole panel in their place.
TEST_F(PanelInFrameTest, TheLoginPaneSlidesInAtTheWidenedPanelsWidthAndTakesTheCardsPlace) {
  CMainFrame* frame = ShowFrameAskingForCoursewares();
  ASSERT_NE(frame, nullptr);
  CGroupExplorerUI& panel = *CGroupExplorerUI::GetInstance();
  ASSERT_TRUE(PumpMessagesUntil([&] {
    return NameLabelOf(Utf8ToWide(kTitles.back())) != nullptr && ::IsWindowVisible(panel.GetHWND());
  })) << "the list did not arrive";
  DuiLib::CPaintManagerUI& manager = panel.GetPaintManager();
  auto* pages = dynamic_cast<CSliderTabLayoutUI*>(manager.FindControl(L"sliderTabLayout"));
  ASSERT_NE(pages, nullptr);
  DuiLib::CControlUI* cards = manager.FindControl(L"resource_lay");
  DuiLib::CControlUI* loginPage = manager.FindControl(L"loginContent");

  GroupExplorerSlot::Get().ShowLoginLayout();
  ASSERT_TRUE(pages->IsSliding());
  // The widened panel's layout pass, before the slide's first frame.
  manager.Paint();
  RECT column{};
  ::GetClientRect(panel.GetHWND(), &column);
  ASSERT_EQ(column.right - column.left, 400);
  const RECT room = pages->GetPos();
  ASSERT_EQ(room.right - room.left, 400) << "the pages do not fill the widened panel";
  const RECT coming = loginPage->GetPos();
  EXPECT_EQ(coming.right - coming.left, 400) << "the login pane comes in " << coming.right - coming.left << " wide";
  EXPECT_EQ(coming.right, cards->GetPos().left) << "the login pane does not come in just beside the leaving cards";

  ASSERT_TRUE(PumpMessagesUntil([&] { return !pages->IsSliding(); })) << "the slide to the login pane did not end";
  manager.Paint();
  const RECT shown = loginPage->GetPos();
  EXPECT_EQ(shown.left, room.left);
  EXPECT_EQ(shown.right, room.right);
  EXPECT_FALSE(cards->IsVisible()) << "the cards still show beside the login pane";
}

// Where the frame's view ends as the login is announced: its listeners take a while (every row rebuilds its
// queries, the account pop-up opens), and the panel's place must not wait for them unpainted.
struct SViewEdgeAtLogin {
  CMainFrame* frame = nullptr;
  std::optional<LONG> viewRight;
  bool OnLogin(SEventRecord*) {
    RECT view{};
    ::GetWindowRect(frame->GetActiveView()->GetSafeHwnd(), &view);
    viewRight = view.right;
    return true;
  }
};

// The login ends a second after its answer: the panel goes, the frame's view takes its place before the login's
// listeners run, and the caption's account button names the teacher at once.
TEST_F(PanelInFrameTest, TheEndedLoginGivesThePanelsPlaceToTheViewAndNamesTheTeacherAtOnce) {
  CMainFrame* frame = ShowFrameAskingForCoursewares();
  ASSERT_NE(frame, nullptr);
  CGroupExplorerUI& panel = *CGroupExplorerUI::GetInstance();
  ASSERT_TRUE(PumpMessagesUntil([&] { return ::IsWindowVisible(panel.GetHWND()); })) << "the panel did not open";
  GroupExplorerSlot::Get().ShowLoginLayout();
  auto* pages = dynamic_cast<CSliderTabLayoutUI*>(panel.GetPaintManager().FindControl(L"sliderTabLayout"));
  ASSERT_NE(pages, nullptr);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !pages->IsSliding(); }));
  RECT widened{};
  ::GetWindowRect(frame->GetActiveView()->GetSafeHwnd(), &widened);
  CZVCloudUser& session = *GetCloudUserService();
  session.userId = 42;
  session.SetNickName(L"王老师");
  session.loginSource = 0;
  SViewEdgeAtLogin probe;
  probe.frame = frame;
  CEventBus::GetInstance()->Subscribe(kLoginAnnouncedEvent, MakeEventDelegate(&probe, &SViewEdgeAtLogin::OnLogin));

  CGroupExplorerUI::AccountTimerProc(panel.GetHWND(), WM_TIMER, kLoginCompletedTimer, 0);
  CEventBus::GetInstance()->Unsubscribe(kLoginAnnouncedEvent, MakeEventDelegate(&probe, &SViewEdgeAtLogin::OnLogin));
  EXPECT_FALSE(::IsWindowVisible(panel.GetHWND()));
  EXPECT_EQ(frame->m_pBtnHead->text, L"王老师" + std::wstring(DuiLib::CLanguage::GetText(136031).GetData()));
  EXPECT_FALSE(frame->needsRepaint) << "the caption still shows the old text";
  ASSERT_TRUE(probe.viewRight.has_value()) << "the login was not announced";
  PumpMessagesUntil([] { return false; }, 200);  // the layout the pane posted
  RECT settled{};
  ::GetWindowRect(frame->GetActiveView()->GetSafeHwnd(), &settled);
  EXPECT_GT(settled.right, widened.right) << "the view did not take the panel's place";
  EXPECT_EQ(*probe.viewRight, settled.right) << "the panel's place waited for the login's listeners";
  session.userId = 0;
  session.SetNickName(L"");
}

// The teacher closed the panel: the account button opens it again with the login pane.
TEST_F(PanelInFrameTest, TheLoginLayoutOpensTheClosedPanel) {
  CMainFrame* frame = ShowFrameAskingForCoursewares();
  ASSERT_NE(frame, nullptr);
  CGroupExplorerUI& panel = *CGroupExplorerUI::GetInstance();
  ASSERT_TRUE(PumpMessagesUntil([&] { return ::IsWindowVisible(panel.GetHWND()); })) << "the panel did not open";
  panel.ShowWindow(false, false);
  ASSERT_FALSE(::IsWindowVisible(panel.GetHWND()));

  GroupExplorerSlot::Get().ShowLoginLayout();
  EXPECT_TRUE(::IsWindowVisible(panel.GetHWND())) << "the login layout stays in the closed panel";
  auto* pages = dynamic_cast<CSliderTabLayoutUI*>(panel.GetPaintManager().FindControl(L"sliderTabLayout"));
  ASSERT_NE(pages, nullptr);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !pages->IsSliding(); }));
  EXPECT_TRUE(panel.GetPaintManager().FindControl(L"loginContent")->IsVisible());
}

TEST_F(PanelInFrameTest, EachCloudAndLocalKindShowsItsCardsInThePanel) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  CGroupExplorerUI& panel = *CGroupExplorerUI::GetInstance();
  for (const auto& [category, title] : {std::pair{6, kQuestionTitle}, std::pair{7, kObjectTitle}}) {
    CCloudCategoryLoader::GetInstance().Open(category);
    ASSERT_TRUE(PumpMessagesUntil([&] { return NameLabelOf(Utf8ToWide(title)) != nullptr; })) << category;
    EXPECT_EQ(panel.CurrentCategory(), category);
    EXPECT_TRUE(::IsWindowVisible(panel.GetHWND()));
  }

  // The teacher's own files, one of each kind the local categories list.
  const std::filesystem::path files = Root() / "files";
  std::filesystem::create_directories(files / "question.pkg");
  std::ofstream(files / "lesson.pptx") << "deck";
  std::ofstream(files / "question.pkg" / "main.xml") << "<pages/>";
  std::ofstream(files / "question.pkg" / "main.xml.jpg") << "picture";
  std::ofstream(files / "tour.zvvr") << "package";
  CLocalCatalogue catalogue(nullptr);
  catalogue.Load();
  panel.SetLocalCatalogue(&catalogue);
  const struct {
    int category;
    const char* file;
    const std::type_info& card;
  } locals[] = {
      {52, "lesson.pptx", typeid(CLocalCourseItemUI)},
      {57, "question.pkg", typeid(CLocalQuestionItemUI)},
      {59, "tour.zvvr", typeid(CLocalExeItemUI)},
  };
  for (const auto& local : locals) {
    const std::wstring key = LocalCategoryKey(local.category - 51);
    ASSERT_TRUE(catalogue.MergeLocalEntries(key, {SLocalResourceEntry{L"", L"", (files / local.file).wstring(), L"", 0}}));
    ShowLocalCategory(panel, local.category, 1);
    std::vector<CBaseItemUI*> cards;
    CollectCards(panel.Content(), cards);
    ASSERT_EQ(cards.size(), 1u) << local.file;
    EXPECT_EQ(typeid(*cards[0]), local.card) << local.file;
    EXPECT_EQ(cards[0]->GetPath(), (files / local.file).wstring());
  }
  panel.FillCards(0, nullptr, nullptr, 1);
  panel.SetLocalCatalogue(nullptr);
}

// A file manager drags three videos onto the panel showing the local video category: the panel takes them through
// the X server, shows the import's progress up to three of three, and lists the three from the catalogue after.
TEST_F(PanelInFrameTest, ThreeVideosDraggedOntoTheLocalVideoCategoryImportWithProgressAndJoinTheCatalogue) {
  CGroupExplorerUI& panel = PanelOverTheCatalogue();
  CLocalCatalogue& catalogue = m_catalogue;
  const std::wstring key = LocalCategoryKey(kVideoCategory - 51);
  ShowLocalCategory(panel, kVideoCategory, 0);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Viewable(panel.GetHWND()); }, 30000)) << "the panel never showed";

  std::vector<std::string> videos;
  for (const char* name : {"cells.mp4", "\xE7\xBB\x86\xE8\x83\x9E.avi", "membrane.wmv"}) {
    videos.push_back((Root() / name).string());
    std::ofstream(videos.back()) << "frames";
  }
  RECT box{};
  ::GetWindowRect(panel.GetHWND(), &box);
  std::vector<std::string> args{"drag", std::to_string((box.left + box.right) / 2), std::to_string((box.top + box.bottom) / 2)};
  args.insert(args.end(), videos.begin(), videos.end());
  CChildProcess peer(ToolsFolder() / "window_peer", args);
  // The progress is read as it goes; the cards come once the import is done.
  int mostShown = 0;
  const auto imported = [&] {
    if (auto* progress = dynamic_cast<DuiLib::CProgressUI*>(panel.GetPaintManager().FindControl(L"ImportProgress"))) {
      if (progress->IsVisible() && progress->GetMaxValue() == 3) mostShown = std::max(mostShown, progress->GetValue());
    }
    const std::vector<SLocalResourceEntry>* entries = catalogue.FindLocalCategory(key);
    return entries && entries->size() == 3u && peer.Finished();
  };
  ASSERT_TRUE(PumpMessagesUntil(imported, 30000)) << "the drop was not imported: " << peer.Result().output;
  EXPECT_NE(peer.Result().output.find("found=1 accepted=1 finished=1"), std::string::npos) << peer.Result().output;
  EXPECT_EQ(mostShown, 3) << "the progress did not show the three files done";
  std::vector<std::wstring> listed;
  for (const SLocalResourceEntry& entry : *catalogue.FindLocalCategory(key)) listed.push_back(entry.name);
  std::sort(listed.begin(), listed.end());
  std::vector<std::wstring> dropped;
  for (const std::string& video : videos) dropped.push_back(Utf8ToWide(video));
  std::sort(dropped.begin(), dropped.end());
  EXPECT_EQ(listed, dropped);
  std::vector<CBaseItemUI*> cards;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    cards.clear();
    CollectCards(panel.Content(), cards);
    return cards.size() == 3u;
  })) << "the panel does not list the three imported videos";
}

// A file manager drags a presentation, a picture, a course package and a file deleted meanwhile onto the upload
// page: the panel lists the presentation and the picture, waiting for the teacher's start before the add-more
// tile, and passes over the package (a kind the cloud drive does not take) and the file that is gone.
TEST_F(PanelInFrameTest, FilesDraggedOntoTheUploadPageListTheAcceptedOnesWaitingBeforeTheAddMoreTile) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  InstallUploadSlots();
  CGroupExplorerUI& panel = *CGroupExplorerUI::GetInstance();
  // As the Explorer upload asks the running program for its upload page.
  ::SendMessage(frame->GetSafeHwnd(), kShowUploadPanelMessage, 0, 0);
  CKobbinUploadUI* upload = CKobbinUploadUI::Live();
  ASSERT_NE(upload, nullptr) << "the upload page was not built";
  ASSERT_TRUE(PumpMessagesUntil([&] { return Viewable(panel.GetHWND()); }, 30000)) << "the panel never showed";

  std::vector<std::string> dropped;
  for (const char* name : {"\xE7\xBB\x86\xE8\x83\x9E.pptx", "membrane.png", "tour.zvvr", "gone.mp4"}) {
    dropped.push_back((Root() / name).string());
    std::ofstream(dropped.back()) << "bytes of " << name;
  }
  RECT box{};
  ::GetWindowRect(panel.GetHWND(), &box);
  std::vector<std::string> args{"drag", std::to_string((box.left + box.right) / 2), std::to_string((box.top + box.bottom) / 2)};
  args.insert(args.end(), dropped.begin(), dropped.end());
  std::filesystem::remove(dropped.back());
  CChildProcess peer(ToolsFolder() / "window_peer", args);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !upload->Rows().empty() && peer.Finished(); }, 30000))
      << "the drop listed nothing: " << peer.Result().output;
  EXPECT_NE(peer.Result().output.find("found=1 accepted=1 finished=1"), std::string::npos) << peer.Result().output;
  std::vector<std::wstring> listed;
  for (CUploadItemUI* row : upload->Rows()) {
    listed.push_back(row->GetPath());
    EXPECT_EQ(row->State(), kUploadWaiting) << "a dropped file waits for the start";
  }
  EXPECT_EQ(listed, (std::vector<std::wstring>{Utf8ToWide(dropped[0]), Utf8ToWide(dropped[1])}));
  auto* list = dynamic_cast<DuiLib::CContainerUI*>(upload->Part(L"list"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_NE(dynamic_cast<CForAppendItemUI*>(list->GetItemAt(2)), nullptr) << "the add-more tile ends the list";
  EXPECT_TRUE(upload->Part(L"content_layout")->IsVisible());
  EXPECT_FALSE(upload->Part(L"select_layout")->IsVisible());
  // Kept for a person to look at: the upload page after the drop.
  const std::filesystem::path shots(ORVA_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  auto* pages = dynamic_cast<CSliderTabLayoutUI*>(panel.GetPaintManager().FindControl(L"sliderTabLayout"));
  ASSERT_TRUE(pages != nullptr && PumpMessagesUntil([&] { return !pages->IsSliding(); }));
  panel.GetPaintManager().Paint();
  EXPECT_TRUE(panel.GetPaintManager().CaptureToPng((shots / "upload-drop.png").wstring().c_str()));
}

// The teacher right-clicks a local video card: the panel's menu opens at the pointer with the entries of a local
// video, and its delete takes the card out of the category while the teacher's file stays where it is.
TEST_F(PanelInFrameTest, ARightClickOnALocalCardOpensItsMenuAtThePointerAndItsDeleteTakesTheCardOut) {
  CGroupExplorerUI& panel = PanelOverTheCatalogue();
  CLocalCatalogue& catalogue = m_catalogue;
  const std::wstring key = LocalCategoryKey(kVideoCategory - 51);
  const std::filesystem::path video = Root() / "cells.mp4";
  std::ofstream(video) << "frames";
  ASSERT_TRUE(catalogue.MergeLocalEntries(key, {SLocalResourceEntry{L"", L"", video.wstring(), L"", 0}}));
  ShowLocalCategory(panel, kVideoCategory, 1);
  std::vector<CBaseItemUI*> cards;
  CollectCards(panel.Content(), cards);
  ASSERT_EQ(cards.size(), 1u);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Viewable(panel.GetHWND()); }, 30000)) << "the panel never showed";
  panel.GetPaintManager().Paint();

  const POINT at = MiddleOnScreen(panel.GetHWND(), cards[0]);
  RightClickAt(at);
  ASSERT_TRUE(PumpMessagesUntil([&] {
    return panel.CardMenuWindow() && Viewable(panel.CardMenuWindow()->GetHWND());
  })) << "the right click opened no menu";
  CMenuUI& menu = *panel.CardMenuWindow();
  RECT box{};
  ::GetWindowRect(menu.GetHWND(), &box);
  EXPECT_EQ(box.left, at.x);
  EXPECT_EQ(box.top, at.y);
  std::vector<std::wstring> entries;
  for (const wchar_t* name : {L"menu_upload_netdisc", L"menu_delete", L"menu_rename", L"menu_edit_exercises"}) {
    if (DuiLib::CControlUI* entry = menu.GetPaintManager().FindControl(name); entry && entry->IsVisible()) {
      entries.push_back(name);
    }
  }
  EXPECT_EQ(entries, (std::vector<std::wstring>{L"menu_upload_netdisc", L"menu_delete", L"menu_rename"}));

  menu.GetPaintManager().Paint();
  LeftClickAt(MiddleOnScreen(menu.GetHWND(), menu.GetPaintManager().FindControl(L"menu_delete")));
  ASSERT_TRUE(PumpMessagesUntil([&] {
    cards.clear();
    CollectCards(panel.Content(), cards);
    return cards.empty() && !::IsWindowVisible(menu.GetHWND());
  })) << "the chosen delete left the card or the menu";
  const std::vector<SLocalResourceEntry>* left = catalogue.FindLocalCategory(key);
  EXPECT_TRUE(!left || left->empty()) << "the catalogue still lists the deleted card";
  EXPECT_TRUE(std::filesystem::exists(video)) << "the teacher's file went with the card";
}

}  // namespace
}  // namespace orva::test
