// Subject tools, the experiment entry and experiments, with cards of the
// program's factory: the entry lists the chapter's experiments from cloudsim
// in the real item explorer, once per chapter; an experiment inserts its lab
// file through the in-memory host and starts the lab player stand-in; a tool
// asks the local question server, over loopback, to insert it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/controls/slider_tab_layout.h"
#include "app/services/document_stamp.h"
#include "app/services/kyr_player.h"
#include "app/services/subject_tool_preview.h"
#include "cloud/current/current_chapter.h"
#include "cloud/model/experiment_object_model.h"
#include "cloud/model/new_word_model.h"
#include "cloud/model/subject_tool_models.h"
#include "cloud/question/local_question_peers.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "cloud/tree/category_tree.h"
#include "cloud/url/resource_query_urls.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/hash/md5.h"
#include "core/image/image_helpers.h"
#include "core/text/program_paths.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"
#include "resource/kinds/cloud_new_word_handler.h"
#include "resource/kinds/cloud_subject_tool_handlers.h"
#include "resource/kinds/cloud_web_tool_handler.h"
#include "resource/kinds/package_folder.h"
#include "tests/resource/kinds/handler_host_fixture.h"
#include "tests/support/cloudsim/catalogue_files.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/content_store.h"
#include "tests/support/raw_zip.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;
using Lists = cloudsim::ResourceListsModule;

// A list bar for the group explorer whose actions do nothing. The one thing it reports is a
// current kind, which stays at 25 because nothing in these tests changes it.
struct SListBar : IListBarAccess {
  void Refresh() override {}
  void ResetSearchButtons() override {}
  void MarkCurrentItem(bool) override {}
  int CurrentKind() const override { return kind; }
  void OpenKobbinCategory(int) override {}
  int kind = 25;
};

// A lab player whose readiness the test sets. The browser is reported present on each call, so
// whether a tool may be inserted depends on status alone: the tool test sets 3 for a player that
// is not ready and kUnzipReady for one that is.
struct SPlayer : kyr_player::SNoKyrPlayer {
  int GetUnzipStatus(bool& browserPresent, bool) override {
    browserPresent = true;
    return status;
  }
  int status = kUnzipReady;
};

// The local question server as its owner knows it: cloudsim's loopback port.
struct SEndpoint : ILocalQuestionEndpoint {
  // Both ports give the same number, since cloudsim answers on a single port. It stays 0 until a
  // test copies m_server.Port() into it, which has to happen before a tool is inserted.
  int HttpPort() const override { return port; }
  int ControlPort() const override { return port; }
  std::string RequestKey() const override { return "key"; }
  std::wstring BuildPrepareIndexUrl() const override { return {}; }
  std::wstring BuildPrepareEditUrl(const std::wstring&) const override { return {}; }
  void Stop() override {}
  int port = 0;
};

// The tool pane as the cards' preview buttons reach it: which tool, on which page.
struct SRecordedToolPane : subject_tool_preview::SNoSubjectToolPreview {
  // Each call adds one entry to both vectors, so tools[i] and pages[i] describe the same press.
  // The raw model pointers are there for comparing with the card's own model; keeping one does not
  // keep the model alive.
  void PreviewTool(const ModelHandle<IModel>& tool, const std::wstring& page) override {
    tools.push_back(tool.Get());
    pages.push_back(page);
  }
  std::vector<const IModel*> tools;
  std::vector<std::wstring> pages;
};

// Sets up the real item explorer in a window column beside the host, with the player, the list bar
// and cloudsim behind it. The singletons receive pointers to members of this fixture, so whatever
// SetUp installs TearDown must take out again before the members die.
class SubjectToolHandlersTest : public HandlerHostTest {
 protected:
  void SetUp() override {
    HandlerHostTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it is checked here
    // before m_server and m_main are used. TearDown still runs after this return, with m_column
    // still null.
    if (HasFatalFailure()) return;
    KyrPlayerSlot::Install(&m_player);
    m_server.AddModule<cloudsim::ContentModule>(m_store);
    WNDCLASSEX column{};
    column.lpfnWndProc = &DefWindowProc;
    column.lpszClassName = L"OrvaExperimentColumn";
    RegisterClassEx(&column);
    m_column = CreateWindowEx(0, L"OrvaExperimentColumn", L"", WS_POPUP | WS_VISIBLE, 900, 0, 226, 700, m_main,
                              nullptr, nullptr, nullptr);
    // The column window exists before the explorer takes it over, so the explorer missed the real
    // WM_CREATE. The message is sent again by hand, after Subclass, so that the explorer builds
    // its pages; Pages() is used by the helpers below.
    Explorer().Subclass(m_column);
    Explorer().SendMessage(WM_CREATE, 0, 0);
    CGroupExplorerUI::GetInstance()->SetListBar(&m_listBar);
    // Entries list the current chapter, so one that cloudsim knows must be set before a test
    // presses an entry's button.
    SetCurrentChapter(Utf8ToWide(Lists::kSectionOne), L"Cells", 0);
    Presentation(1);
  }
  // The slots and singletons outlive the test, so their pointers are cleared before the base class
  // tears down the host and the members go. The question server is cleared here for all tests,
  // though only the tool test sets one.
  void TearDown() override {
    CGroupExplorerUI::GetInstance()->SetListBar(nullptr);
    CZVCloudLocalQuestionManager::GetInstance()->SetServer(nullptr);
    DestroyWindow(m_column);
    KyrPlayerSlot::Install(nullptr);
    HandlerHostTest::TearDown();
  }
  static CItemExplorerUI& Explorer() { return *CItemExplorerUI::GetInstance(); }
  // Searches below one page and not the whole window, because the pages use the same control
  // names, such as "list" and "loading_lay". A page that does not exist or is no container gives
  // null.
  DuiLib::CControlUI* OnPage(int page, const wchar_t* name) {
    auto* shown = dynamic_cast<DuiLib::CContainerUI*>(Explorer().Pages()->GetItemAt(page));
    return shown ? Explorer().GetPaintManager().FindSubControlByName(shown, name) : nullptr;
  }
  // Page 2 is where the experiments are listed, which most callers want; the new words are on page
  // 1.
  DuiLib::CContainerUI* Tiles(int page = 2) { return dynamic_cast<DuiLib::CContainerUI*>(OnPage(page, L"list")); }
  // A layer that is not found counts as hidden. An expectation that a layer is not shown therefore
  // also holds when its name is misspelt.
  bool PageLayerShown(const wchar_t* name, int page = 2) {
    DuiLib::CControlUI* layer = OnPage(page, name);
    return layer != nullptr && layer->IsVisible();
  }
  // The path a list query asks at.
  static std::string PathOf(std::wstring address) {
    std::string url = WideToUtf8(address);
    if (const size_t scheme = url.find("://"); scheme != std::string::npos) url = url.substr(url.find('/', scheme + 3));
    return url.substr(0, url.find('?'));
  }
  // The arguments are mere fillers: PathOf drops the query string, and the path that remains is
  // what requests are counted and scripted by.
  static std::string ExperimentQueryPath() { return PathOf(BuildExperimentObjectQueryUrl(L"x", L"", 0, 1, 0, 0)); }
  // A card of the tool catalogue, as the subject-tool list makes it.
  CResourceItemExUI* ToolCard(int kind, const std::wstring& key, const std::wstring& thumbnail, bool entry) {
    auto* tool = new CSubjectToolModel();
    tool->kind = kind;
    tool->toolKey = key;
    tool->thumbnail = thumbnail;
    tool->is_entry = entry;
    tool->hasInsert = true;
    CResourceModelItemUI* card = CreateResourceModelItem(ModelHandle<IModel>(tool));
    EXPECT_NE(card, nullptr);
    m_window.List()->Add(card);
    PaintWindow();
    return card;
  }
  // An experiment card whose lab file and preview picture cloudsim serves.
  CResourceItemExUI* ExperimentCard() {
    const std::string lab = "lab file";
    // The quote in the file name is deliberate. It has to survive the download, the mark on the
    // slide and the player's quoted command line, where it must be escaped.
    m_store->Put("/labs/o'nion.zvlab", lab);
    // The picture is four times the 240 by 180 limit that the card's picture is checked against,
    // so the full picture and the reduced one can be told apart by size.
    m_server.Answer("GET", "/files/onion.png", cloudsim::Reply::Bytes(cloudsim::GreyPng(960, 720)));
    auto* experiment = new CExperimentObjectModel();
    experiment->kind = CExperimentObjectModel::kKind;
    experiment->text = L"Onion cells";
    experiment->identifier = L"x-onion";
    // What follows the prefix is exactly the path the lab was stored under in m_store. The preview
    // picture is named by its full address instead, as it is a plain scripted answer.
    experiment->fileUrl = L"${ref-path}/labs/o'nion.zvlab";
    // The hash is taken from the same bytes that are served, so the listed MD5 matches the
    // download. Changing the lab text needs no other edit.
    experiment->updateText = Utf8ToWide(Md5Hex(lab.data(), lab.size()));
    experiment->pictureUrl = Utf8ToWide(m_server.Url("/files/onion.png"));
    CResourceModelItemUI* card = CreateResourceModelItem(ModelHandle<IModel>(experiment));
    EXPECT_NE(card, nullptr);
    m_window.List()->Add(card);
    PaintWindow();
    return card;
  }
  // A web tool card whose package, stored with those bytes, names `entry` as its page.
  CResourceItemExUI* WebToolCard(const std::string& name, const std::string& bytes, const std::wstring& entry,
                                 std::wstring md5 = L"") {
    // The catalogue names its packages by web address.
    std::string path = "/tools/" + name + ".zip";
    // Callers pass readable case names, and a space does not belong in a web address: "a page
    // above the package" is served at "/tools/a-page-above-the-package.zip". The tool key keeps
    // its spaces.
    std::ranges::replace(path, ' ', '-');
    m_server.Answer("GET", path, cloudsim::Reply::Bytes(bytes));
    auto* tool = new CSubjectToolModel();
    tool->kind = kSubjectToolKindWebTool;
    tool->toolKey = Utf8ToWide(name);
    tool->toolName = Utf8ToWide(name);
    // The url field holds the page inside the package, while option holds the address of the
    // package itself. Swapping them would make the handler download a page name.
    tool->url = entry;
    tool->option = Utf8ToWide(m_server.Url(path));
    // Without an explicit hash the card lists the true one. A caller passes its own to make a
    // package that differs from its listing.
    tool->md5 = md5.empty() ? Utf8ToWide(Md5Hex(bytes.data(), bytes.size())) : md5;
    CResourceModelItemUI* card = CreateResourceModelItem(ModelHandle<IModel>(tool));
    EXPECT_NE(card, nullptr);
    m_window.List()->Add(card);
    PaintWindow();
    return card;
  }
  // Inserts and waits until the downloaded package was used: the page went in, or the teacher was told why not.
  std::vector<int> InsertWebTool(CResourceItemExUI* card) {
    inserts.seen.clear();
    // The wait below takes a visible toast as a refusal, so one left by the previous case would
    // end it too early.
    CToast::GetInstance()->HideToast();
    ClickThroughInput(FindCardControl(card, L"btn1"));
    // Sorted, so that callers compare which codes came and not their order: 1100, 1099, 1124 is
    // returned as 1099, 1100, 1124.
    const auto codes = [&] {
      std::vector<int> seen = InsertCodes();
      std::ranges::sort(seen);
      return seen;
    };
    // Three codes mean that the placeholder came and went and the page was inserted. A refusal
    // gives two codes and a toast, and two codes without a toast may still be followed by the
    // page. The result is not checked, since a timeout shows in the codes the caller compares.
    PumpUntil([&] { return InsertCodes().size() >= 3 || (InsertCodes().size() >= 2 && !LastToast().empty()); });
    ServePendingMessages();
    return codes();
  }
  // The event carries a bare stream, so the order of guid, name and number is the contract with
  // its listeners. This helper only broadcasts; it does not call SetCurrentChapter.
  static void AnnounceChapter(const std::wstring& guid) {
    CByteStream stream(256);
    stream.WriteWString(guid);
    stream.WriteWString(L"Next");
    stream.WriteInt(0);
    BroadcastStreamEvent(&stream, event_id::kChapterChanged);
  }

  // Shared with the content module, so files put in after SetUp, such as the lab of
  // ExperimentCard, are served as well.
  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
  SPlayer m_player;
  SListBar m_listBar;
  HWND m_column = nullptr;
};

// Presses each entry twice and then announces a chapter twice, counting the requests at the list's
// path throughout. The steps build on each other: the second press needs the list of the first,
// and the last announcement needs the list to have been dropped by the one before.
TEST_F(SubjectToolHandlersTest, EntriesListTheChapterOnceAndAgainAfterTheChapterChanges) {
  const struct {
    const char* what;
    int kind;
    int page;
    std::string path;
    const wchar_t* subject;
    SIZE tile;
  } entries[] = {
      {"experiments", kSubjectToolKindExperiment, 2, ExperimentQueryPath(), L"$SB0400", {190, 145}},
      {"new words", kSubjectToolKindNewWord, 1, PathOf(BuildNewWordQueryUrl(L"x", L"", 0, 1, 0, 0)), L"$SB0100",
       {77, 116}},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.what);
    CResourceItemExUI* entry = ToolCard(e.kind, Utf8ToWide(e.what), L"", true);
    auto* handler = dynamic_cast<CCloudModelListEntryHandler*>(entry->GetHandler());
    ASSERT_NE(handler, nullptr);
    const auto queries = [&] { return m_server.RequestsTo(e.path).size(); };
    const size_t before = queries();
    ClickThroughInput(FindCardControl(entry, L"btn1"));
    ASSERT_TRUE(PumpUntil([&] { return Tiles(e.page)->GetCount() > 0; }));
    EXPECT_EQ(queries(), before + 1);
    EXPECT_TRUE(Explorer().IsShown());
    EXPECT_EQ(Explorer().Pages()->GetCurSel(), e.page);
    EXPECT_FALSE(PageLayerShown(L"loading_lay", e.page));
    // The sizes have to suit the narrow column: an experiment tile takes 190 + 12 + 12 = 214 of
    // its 226 pixels, a word tile 77 + 12 + 12 = 101.
    for (int i = 0; i < Tiles(e.page)->GetCount(); ++i) {
      DuiLib::CControlUI* tile = Tiles(e.page)->GetItemAt(i);
      EXPECT_EQ(tile->GetFixedWidth(), e.tile.cx);
      EXPECT_EQ(tile->GetFixedHeight(), e.tile.cy);
      EXPECT_EQ(tile->GetPadding().left, 12);
      EXPECT_EQ(tile->GetPadding().right, 12);
    }
    if (e.kind == kSubjectToolKindExperiment) {
      auto* first = dynamic_cast<CResourceItemExUI*>(Tiles(e.page)->GetItemAt(0));
      ASSERT_NE(first, nullptr);
      EXPECT_NE(dynamic_cast<CCloudExperimentObjectHandler*>(first->GetHandler()), nullptr);
    }

    ClickThroughInput(FindCardControl(entry, L"btn1"));
    ServePendingMessages();
    EXPECT_EQ(queries(), before + 1) << "the kept list shows again without a request";

    const struct {
      const char* what;
      const wchar_t* subject;
      // Counted from before the first press, not per step. So 1 means that the announcement asked
      // nothing new, and 2 that it sent one more request.
      size_t queriesAfter;
    } changes[] = {
        {"another subject only drops the list", L"$SB0700", 1},
        {"the list's subject queries the new chapter at once", e.subject, 2},
    };
    for (const auto& change : changes) {
      SCOPED_TRACE(change.what);
      CCategoryTree::GetInstance()->SetSubjectCode(change.subject);
      AnnounceChapter(Utf8ToWide(Lists::kSectionOne));
      // Waits up to 10 seconds where a new list is due and not at all where the list must stay
      // dropped. The outcome is judged by the two expectations that follow.
      PumpUntil([&] { return handler->HasList(); }, std::chrono::seconds(change.queriesAfter > 1 ? 10 : 0));
      EXPECT_EQ(queries(), before + change.queriesAfter);
      EXPECT_EQ(handler->HasList(), change.queriesAfter > 1);
    }
    m_window.List()->Remove(entry);
  }
}

// With PowerPoint 2007 the explorer's column took the keyboard from the slides: its close hands it back.
TEST_F(SubjectToolHandlersTest, ClosingTheItemExplorerGivesTheForegroundBackToTheHostItTookItFrom) {
  const HWND host = CreateWindowEx(0, L"OrvaExperimentColumn", L"host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                   nullptr, nullptr, nullptr);
  // exchange puts the test's value in and returns the old one, which is put back at the end. The
  // handle is restored before the window is destroyed, so the global never names a dead window.
  const HWND previousHost = g_hPPTWnd.exchange(host);
  const float previousVersion = g_fOfficeVersion.exchange(12.0f);
  const struct {
    const char* what;
    float version;
    bool handedBack;
  } cases[] = {
      {"PowerPoint 2007", 12.0f, true},
      {"any other host, as the office: her next key goes to her slide", 16.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_fOfficeVersion = c.version;
    Explorer().ShowWindow(true, true);
    // The explorer must really hold the foreground first. Otherwise the host could still have it
    // from before, and the check after closing would prove nothing.
    SetForegroundWindow(Explorer().GetHWND());
    DuiLib::CControlUI* close = Explorer().GetPaintManager().FindControl(L"close");
    ASSERT_NE(close, nullptr);
    Explorer().GetPaintManager().SendNotify(close, L"click");
    ServePendingMessages();
    EXPECT_FALSE(Explorer().IsShown());
    EXPECT_EQ(GetForegroundWindow() == host, c.handedBack);
  }
  g_fOfficeVersion = previousVersion;
  g_hPPTWnd = previousHost;
  DestroyWindow(host);
}

// Separates two failures: an answer cut after 100 of its 4000 bytes is a network failure and shows
// "netless", while one that arrives whole but is no valid JSON shows "resless_lay".
TEST_F(SubjectToolHandlersTest, AListThatFailsOrSaysNothingShowsItsStateInsteadOfCards) {
  const std::string path = ExperimentQueryPath();
  const struct {
    const char* what;
    cloudsim::Reply reply;
    const wchar_t* layer;
  } cases[] = {
      {"the answer breaks off", cloudsim::Reply::Bytes(std::string(4000, 'x')).CutAfter(100), L"netless"},
      {"an answer that does not decode", cloudsim::Reply::Json("[not json"), L"resless_lay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case name serves as the key, which gives each case a handler of its own with no list
    // kept, so the press really sends a request.
    CResourceItemExUI* entry = ToolCard(kSubjectToolKindExperiment, Utf8ToWide(c.what), L"", true);
    m_server.Script("GET", path, c.reply);
    ClickThroughInput(FindCardControl(entry, L"btn1"));
    EXPECT_TRUE(PumpUntil([&] { return PageLayerShown(c.layer); }));
    EXPECT_FALSE(PageLayerShown(L"loading_lay"));
    // A failed answer must not count as a kept list, or the next press would show it again without
    // asking.
    EXPECT_FALSE(dynamic_cast<CCloudModelListEntryHandler*>(entry->GetHandler())->HasList());
  }
}

TEST_F(SubjectToolHandlersTest, AnExperimentInsertsItsLabWithTheFullPictureAndOpensInTheLabPlayer) {
  fs::create_directories(Home() / "bin" / "Beakron");
  // The recorder takes the place of the lab player under the player's name and notes its arguments
  // and working folder. It has to be there before the open button is pressed.
  CopyProgram(ToolsFolder() / "orva_recorder", Home() / "bin" / "Beakron" / "Beakron");
  CResourceItemExUI* card = ExperimentCard();
  auto* handler = dynamic_cast<CCloudExperimentObjectHandler*>(card->GetHandler());
  ASSERT_NE(handler, nullptr);
  auto* experiment = dynamic_cast<CExperimentObjectModel*>(handler->GetModel().Get());
  // The picture arrives in the background, and localPath stays empty until it is there. The sizes
  // can be read only after that.
  ASSERT_TRUE(PumpUntil([&] { return !experiment->localPath.empty(); }));
  int width = 0;
  int height = 0;
  MakeScaledImageCache(experiment->localPath, &width, &height);
  EXPECT_EQ(width, 960) << "the model keeps the full picture";
  const std::wstring cardPicture = FindCardControl(card, L"image")->GetBkImage().GetData();
  ASSERT_FALSE(cardPicture.empty());
  MakeScaledImageCache(cardPicture, &width, &height);
  EXPECT_LE(width, 240);
  EXPECT_LE(height, 180);

  ASSERT_EQ(Insert(card), (std::vector<int>{1100, 1120}));
  const std::wstring lab = MarkedText(L"[LAB]");
  EXPECT_NE(lab.find(L"o'nion"), std::wstring::npos) << WideToUtf8(lab);
  EXPECT_EQ(lab.find(L'\\'), std::wstring::npos);

  DuiLib::TNotifyUI open{};
  open.pSender = card;
  open.wParam = 4;
  handler->OnButton(open);
  // The player is a separate process, so its record appears some time after the press; the longer
  // limit allows for a slow start.
  ASSERT_TRUE(PumpUntil([&] { return !RecordsOf("Beakron").empty(); }, std::chrono::seconds(30)));
  const Json::Value record = RecordsOf("Beakron").front();
  ASSERT_EQ(record["argv"].size(), 2u);
  // The quote in the file's name stays inside its value.
  std::string escaped = WideToUtf8(lab);
  // Six characters, o'nion, become seven, o\'nion. A bare quote would end the LabPath value early
  // in the quoted text the player receives.
  escaped.replace(escaped.find("o'nion"), 6, "o\\'nion");
  EXPECT_EQ(record["argv"][1].asString(), "##Beakron{'FullScreen':1,'LabPath':'" + escaped + "','TargetUser':'student'}");
  EXPECT_EQ(fs::path(record["cwd"].asString()), Home() / "bin" / "Beakron");
}

TEST_F(SubjectToolHandlersTest, AToolGoesInThroughTheLocalServerOnceThePlayerIsReadyAndNeverThroughADrop) {
  SEndpoint endpoint;
  endpoint.port = m_server.Port();
  CZVCloudLocalQuestionManager::GetInstance()->SetServer(&endpoint);
  m_server.Answer("POST", "/v0.1/interaction/ruler", cloudsim::Reply::Json(R"({"path":""})"));
  CResourceItemExUI* card = ToolCard(kSubjectToolKindTool, L"ruler", L"ruler_246x143.png", false);

  // The press that must send nothing comes first. Had it sent a request, the count after the
  // second press would be 2 instead of 1.
  m_player.status = 3;
  ClickThroughInput(FindCardControl(card, L"btn1"));
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123000).GetData());
  m_player.status = kUnzipReady;
  ClickThroughInput(FindCardControl(card, L"btn1"));
  ASSERT_TRUE(PumpUntil([&] { return !m_server.RequestsTo("/v0.1/interaction/ruler").empty(); }));
  EXPECT_EQ(m_server.RequestsTo("/v0.1/interaction/ruler").size(), 1u) << "the not-ready press sent nothing";
  ServePendingMessages();
  EXPECT_TRUE(inserts.seen.empty()) << "no placeholder for a tool";
}

TEST_F(SubjectToolHandlersTest, ToolPicturesAreReadWhereTheyLieAndNeverOutsideTheirFolder) {
  const std::wstring skins = DuiLib::CPaintManagerUI::GetResourcePath().GetData();
  const fs::path players = ToFsPath(GetPlayerConfigDirectory());
  fs::create_directories(players);
  std::ofstream(players / "ruler_246x143.png", std::ios::binary) << cloudsim::GreyPng(24, 14);
  // A real picture lies at the place the last two cases point to. They therefore show that the
  // name is refused for where it leads, not because the file is absent.
  std::ofstream(Home() / "secret.png", std::ios::binary) << cloudsim::GreyPng(24, 14);
  const struct {
    const char* what;
    std::wstring thumbnail;
    bool entry;
    std::wstring expected;  // empty: the card keeps its own picture
  } cases[] = {
      {"a tool's picture in the player's configuration", L"ruler_246x143.png", false,
       GetPlayerConfigDirectory() + L"ruler_246x143.png"},
      {"an entry's picture in the skin folder", L"Skins\\RightBar\\Item\\bg_tit_pic.png", true,
       JoinPath(skins, L"Skins\\RightBar\\Item\\bg_tit_pic.png")},
      {"a name that climbs out", L"..\\..\\..\\secret.png", false, L""},
      {"an absolute name", FromFsPath(Home() / "secret.png"), true, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cards of one key share one handler: each case is a tool of its own.
    CResourceItemExUI* card = ToolCard(c.entry ? kSubjectToolKindExperiment : kSubjectToolKindTool,
                                       Utf8ToWide(c.what), c.thumbnail, c.entry);
    DuiLib::CControlUI* image = FindCardControl(card, L"image");
    ASSERT_NE(image, nullptr);
    const std::wstring shown = image->GetBkImage().GetData();
    if (c.expected.empty()) {
      EXPECT_EQ(shown.find(L"secret"), std::wstring::npos) << shown;
    } else {
      // Makes sure that the expected file exists, so that the comparison below concerns a picture
      // that can be shown and not just a matching string.
      ASSERT_TRUE(fs::is_regular_file(ToFsPath(c.expected)));
      EXPECT_EQ(shown, c.expected);
    }
  }
}

TEST_F(SubjectToolHandlersTest, PreviewButtonsOpenThePaneWithTheCardsToolAndACustomToolsUnpackedPage) {
  SRecordedToolPane pane;
  SubjectToolPreviewSlot::Install(&pane);
  CResourceItemExUI* tool = ToolCard(kSubjectToolKindTool, L"ruler", L"", false);
  ClickThroughInput(FindCardControl(tool, L"btn2"));
  ServePendingMessages();
  ASSERT_EQ(pane.tools.size(), 1u);
  EXPECT_EQ(pane.tools[0], tool->GetHandler()->GetModel().Get());
  EXPECT_EQ(pane.pages[0], L"") << "a catalogue tool runs on the player's tool page";
  EXPECT_TRUE(m_server.RequestsTo("/v0.1/interaction/ruler").empty()) << "a preview inserts nothing";

  // Needed from here on: the catalogue tool above has no package, while the web tool must be
  // unpacked before its page can be previewed.
  PlaceZipHelper();
  CResourceItemExUI* web =
      WebToolCard("clock", CRawZip::Of({{"clock/index.html", "<p>clock</p>"}}), L"clock\\index.html");
  inserts.seen.clear();
  ClickThroughInput(FindCardControl(web, L"btn2"));
  ASSERT_TRUE(PumpUntil([&] { return pane.tools.size() == 2; })) << "the package came and was unpacked";
  EXPECT_EQ(pane.tools[1], web->GetHandler()->GetModel().Get());
  EXPECT_EQ(ToFsPath(pane.pages[1]).filename(), "index.html");
  EXPECT_TRUE(fs::is_regular_file(ToFsPath(pane.pages[1])));
  ServePendingMessages();
  EXPECT_TRUE(inserts.seen.empty()) << "nothing went on the slide";
  // The pane is a local variable, so the slot must let go of it before the test returns.
  SubjectToolPreviewSlot::Install(nullptr);
}

TEST_F(SubjectToolHandlersTest, AWebToolInsertsTheEntryPageOfItsUnpackedPackageOnTheSlideAndUnpacksOnce) {
  PlaceZipHelper();
  const std::string package = CRawZip::Of({{"clock/index.html", "<p>clock</p>"}, {"clock/face.png", "png"}});
  CResourceItemExUI* card = WebToolCard("clock", package, L"clock\\index.html");
  EXPECT_EQ(InsertWebTool(card), (std::vector<int>{1099, 1100, 1124})) << "the placeholder goes, the page goes in";
  EXPECT_EQ(InsertResult(2).second, 1);
  ASSERT_NE(dynamic_cast<CCloudCustomWebToolHandler*>(card->GetHandler()), nullptr);
  std::wstring entry;
  // The test does not assume the name of the folder the package was unpacked into, so it looks for
  // the page below the whole root.
  for (const auto& found : fs::recursive_directory_iterator(Root())) {
    if (found.path().filename() == "index.html") entry = FromFsPath(found.path());
  }
  ASSERT_FALSE(entry.empty()) << "unpacked next to the package";
  // A page already unpacked is used as it is.
  std::ofstream(ToFsPath(entry)) << "<p>kept</p>";
  EXPECT_EQ(InsertWebTool(card), (std::vector<int>{1099, 1100, 1124}));
  std::ifstream in(ToFsPath(entry));
  // Unpacking a second time would have written "<p>clock</p>" over the changed page, so the kept
  // text shows that the second insert reused the folder.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<p>kept</p>");
}

TEST_F(SubjectToolHandlersTest, AWebToolPackageThatIsNotItsOwnOrNamesAPageOutsideItGoesNowhere) {
  PlaceZipHelper();
  const std::string package = CRawZip::Of({{"index.html", "<p>tool</p>"}});
  // The page exists outside the package, so the case that climbs out cannot pass merely because
  // there is nothing to find.
  std::ofstream(Home() / "outside.html") << "<p>not the tool's</p>";
  const struct {
    const char* what;
    std::wstring entry;
    std::wstring md5;
  } cases[] = {
      {"another package than listed", L"index.html", L"0123456789abcdef0123456789abcdef"},
      {"a page above the package", L"..\\..\\..\\..\\outside.html", L""},
      {"a page the package lacks", L"missing.html", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CResourceItemExUI* card = WebToolCard(c.what, package, c.entry, c.md5);
    // Counted before the insert, so that a placeholder left on the slide would show up as one
    // shape too many.
    const int before = ActiveSlide(1).GetShapes().GetCount();
    EXPECT_EQ(InsertWebTool(card), (std::vector<int>{1099, 1100}));
    EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123038).GetData());
    EXPECT_EQ(ActiveSlide(1).GetShapes().GetCount(), before);
  }
}

TEST_F(SubjectToolHandlersTest, AWebToolWhosePresentationChangedDuringItsDownloadGoesNowhere) {
  PlaceZipHelper();
  const std::string package = CRawZip::Of({{"index.html", "<p>tool</p>"}});
  CResourceItemExUI* card = WebToolCard("late", package, L"index.html");
  // Replaces the prompt answer that WebToolCard registered. The 800 milliseconds leave time to
  // change the document stamp after the placeholder is in and before the package arrives.
  m_server.Answer("GET", "/tools/late.zip", cloudsim::Reply::Bytes(package).Slow(std::chrono::milliseconds(800)));
  inserts.seen.clear();
  ClickThroughInput(FindCardControl(card, L"btn1"));
  ASSERT_TRUE(PumpUntil([&] { return !InsertCodes().empty(); })) << "the placeholder";
  RenewDocumentStamp();  // the teacher opened another presentation meanwhile
  ASSERT_TRUE(PumpUntil([&] { return InsertCodes().size() >= 2; }));
  // The condition is never true, so this keeps serving messages for a full second. A page that was
  // wrongly inserted late would then still be seen.
  PumpUntil([] { return false; }, std::chrono::seconds(1));
  // Uses the unsorted codes, unlike InsertWebTool, because here the order matters: first the
  // placeholder, then its removal.
  EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1099})) << "the placeholder goes, the page does not go in";
}

// The two words share kind, text and identifier and differ in phonetic and picture. A key made
// without either of these would give both cards one handler, and with it one picture.
TEST_F(SubjectToolHandlersTest, TheWordsOfOneSetKeepHandlersAndPicturesOfTheirOwn) {
  std::vector<CResourceItemExUI*> cards;
  for (const std::string phonetic : {"bao1", "bao2"}) {
    m_server.Answer("GET", "/files/" + phonetic + ".png", cloudsim::Reply::Bytes(cloudsim::GreyPng(40, 30)));
    auto* word = new CNewWordModel();
    word->kind = 15;
    word->text = L"\u80de";
    word->identifier = L"w-1";
    word->phonetic = Utf8ToWide(phonetic);
    word->pictureUrl = Utf8ToWide(m_server.Url("/files/" + phonetic + ".png"));
    word->pictureCount = 2;
    cards.push_back(CreateResourceModelItem(ModelHandle<IModel>(word)));
    ASSERT_NE(cards.back(), nullptr);
    m_window.List()->Add(cards.back());
  }
  PaintWindow();
  const auto localPicture = [](CResourceItemExUI* card) {
    return dynamic_cast<CNewWordModel*>(card->GetHandler()->GetModel().Get())->localPath;
  };
  // Both pictures must have arrived before the paths are compared, since one empty path and one
  // filled path would also count as different.
  ASSERT_TRUE(PumpUntil([&] { return !localPicture(cards[0]).empty() && !localPicture(cards[1]).empty(); }));
  EXPECT_NE(cards[0]->GetHandler(), cards[1]->GetHandler());
  EXPECT_NE(cards[0]->GetHandler()->GetKey(), cards[1]->GetHandler()->GetKey());
  EXPECT_NE(localPicture(cards[0]), localPicture(cards[1]));
  EXPECT_NE(dynamic_cast<CCloudNewWordHandler*>(cards[0]->GetHandler()), nullptr);
}

}  // namespace
}  // namespace orva::test
