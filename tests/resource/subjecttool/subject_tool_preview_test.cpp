// The subject-tool pane in the subject-tool window over the frame: the tool
// page and the add-tool script of a catalogue tool, a custom tool's own page
// with no script, the edit page, the buttons of each mode, close and Escape
// unloading the page, and the insert of a custom tool as a web tool.
#include <gtest/gtest.h>

#include "app/tools/add_tool_script.h"
#include "app/tools/local_player_url_builder.h"
#include "cloud/question/local_question_peers.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "platform/dui/label_ui.h"
#include "platform/win/window_placement.h"
#include "resource/preview/host/navigable_window_with_cef.h"
#include "resource/preview/host/subject_tool_top_state_window.h"
#include "resource/subjecttool/subject_tool_preview_ui.h"
#include "tests/resource/preview/preview_host_fixture.h"

namespace orva::test {
namespace {

// The result is compared as exact text, with its indentation and final newline, because it becomes
// part of the script. Members come out in name order, which puts __sys before grid. An array is
// valid JSON but still gives null, as only an object can take the added member.
TEST(SubjectToolOptionsTest, AnObjectHidesThePagesHeaderAndToolBarAndAnythingElseIsNull) {
  EXPECT_EQ(CSubjectToolPreviewUI::ToolOptions(L"{}"),
            L"{\n   \"__sys\" : {\n      \"hide\" : [ \"header\", \"toolbar\" ]\n   }\n}\n");
  EXPECT_EQ(CSubjectToolPreviewUI::ToolOptions(L"{\"grid\":true}"),
            L"{\n   \"__sys\" : {\n      \"hide\" : [ \"header\", \"toolbar\" ]\n   },\n   \"grid\" : true\n}\n");
  for (const wchar_t* notAnObject : {L"", L"not json", L"[1,2]", L"{\"a\":"}) {
    EXPECT_EQ(CSubjectToolPreviewUI::ToolOptions(notAnObject), L"null\n") << notAnObject;
  }
}

// Keeps the texts given to InsertWebTool in order of arrival. The other commands do nothing, so a
// test sees just the inserts of web tools.
struct SRecordedCommands : IQuestionPresentationCommands {
  void InsertQuestion(const std::wstring&) override {}
  void UpdateCef(const std::wstring&, const std::wstring&) override {}
  void UpdateCefEx(const std::wstring&, const std::wstring&, const std::wstring&, const std::wstring&) override {}
  void InsertWebTool(const std::wstring& text) override { webTools.push_back(text); }
  std::vector<std::wstring> webTools;
};

class SubjectToolPreviewTest : public PreviewHostTest {
 protected:
  void SetUp() override {
    PreviewHostTest::SetUp();
    if (HasFatalFailure()) return;
    // The window is a single instance shared by the tests, so it is created only when it has no
    // handle yet.
    if (Window().GetHWND() == nullptr) {
      ASSERT_NE(Window().Create(m_main, L"SubjectToolTopStateWindow", WS_POPUP, 0), nullptr);
    }
    CZVCloudLocalQuestionManager::GetInstance()->SetPresentationCommands(&m_commands);
  }
  void TearDown() override {
    // The manager holds a pointer to a member of this fixture, so it is taken back before the
    // fixture is gone.
    CZVCloudLocalQuestionManager::GetInstance()->SetPresentationCommands(nullptr);
    Window().HideWindow();
    PreviewHostTest::TearDown();
  }
  static CSubjectToolTopStateWindow& Window() { return *CSubjectToolTopStateWindow::GetInstance(); }
  static CSubjectToolPreviewUI& Pane() { return *CSubjectToolPreviewUI::GetInstance(); }
  static DuiLib::CControlUI* Named(const wchar_t* name) { return Window().GetPaintManager().FindControl(name); }
  // Name and key are fixed, and the name is what the label is checked against. Tests vary just the
  // url and the options.
  static ModelHandle<IModel> Tool(const std::wstring& url, const std::wstring& option) {
    auto* tool = new CSubjectToolModel;
    tool->toolName = L"Fractions";
    tool->toolKey = L"fraction-key";
    tool->url = url;
    tool->option = option;
    return ModelHandle<IModel>(tool);
  }
  // Reads in the order insert, preview label, save, edit label, tool name. Previewing is therefore
  // true, true, false, false, true, and editing false, false, true, true, true.
  static std::vector<bool> Shown() {
    std::vector<bool> shown;
    for (const wchar_t* name : {L"btn_insert", L"lb_preview", L"btn_save", L"lb_edit", L"lb_tool_name"}) {
      shown.push_back(Named(name)->IsVisible());
    }
    return shown;
  }

  SRecordedCommands m_commands;
};

TEST_F(SubjectToolPreviewTest, ACatalogueToolIsAddedToTheToolPageAndACustomToolLoadsItsOwnPageWithoutScript) {
  Pane().SetEditMode(false);
  // The quote and brackets in the url must reach BuildAddToolScript unchanged, so the loaded
  // script is compared with one built from the same text.
  Pane().SetToolModel(Tool(L"fraction');x('", L"{}"));
  Pane().LoadTool();
  EXPECT_EQ(Window().GetContentTag(), CSubjectToolPreviewUI::kContentTag);
  EXPECT_TRUE(IsWindowVisible(Window().GetHWND()));
  EXPECT_EQ(Pane().LoadedAddress(), CLocalPlayerUrlBuilder::GetInstance()->BuildToolPageUrl(false));
  EXPECT_EQ(Pane().LoadedScript(),
            BuildAddToolScript(L"fraction');x('", CSubjectToolPreviewUI::ToolOptions(L"{}")));
  EXPECT_EQ(Named(L"lb_tool_name")->GetText(), L"Fractions");
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, true}));
  Click(L"btn_insert", Window());
  EXPECT_TRUE(m_commands.webTools.empty()) << "a catalogue tool goes to the local page server, not in as a page";

  const std::wstring page = FromFsPath(Home() / "custom" / "index.html");
  // A stored address takes precedence over the model's tool page. It has to be set after the
  // model, because SetToolModel drops it, as the last step of this test shows.
  Pane().SetStoredAddress(page);
  Pane().LoadTool();
  EXPECT_EQ(Pane().LoadedAddress(), page);
  EXPECT_EQ(Pane().LoadedScript(), L"");
  Click(L"btn_insert", Window());
  // For a custom tool the insert hands over the address of its page, not the url of the model.
  EXPECT_EQ(m_commands.webTools, std::vector<std::wstring>{page});

  Pane().SetToolModel(Tool(L"other", L"{}"));
  Pane().LoadTool();
  EXPECT_EQ(Pane().LoadedAddress(), CLocalPlayerUrlBuilder::GetInstance()->BuildToolPageUrl(false))
      << "a new model forgets the custom page";
}

TEST_F(SubjectToolPreviewTest, EditingShowsSaveForTheToolsNameAndPreviewingAgainShowsInsert) {
  Pane().SetEditMode(true);
  Pane().SetEditAddress(L"http://127.0.0.1:1/prepare/edit.html");
  Pane().SetToolName(L"Number line");
  Pane().LoadTool();
  EXPECT_EQ(Pane().LoadedAddress(), L"http://127.0.0.1:1/prepare/edit.html");
  EXPECT_EQ(Pane().LoadedScript(), L"");
  EXPECT_EQ(Named(L"lb_tool_name")->GetText(), L"Number line");
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, true, true}));

  Pane().SetEditMode(false);
  // Options that cannot be read do not stop the tool from loading. The script then gets null in
  // their place.
  Pane().SetToolModel(Tool(L"fraction", L"not json"));
  Pane().LoadTool();
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, true}));
  EXPECT_EQ(Pane().LoadedScript(), BuildAddToolScript(L"fraction", L"null\n"));
}

// The exercise button of a slide's tool asks through the program's preview slot.
TEST_F(SubjectToolPreviewTest, EditingThroughTheSlotLoadsTheEditPageAndAnEmptyTitleKeepsTheShownName) {
  ISubjectToolPreview& preview = Pane();
  preview.EditTool(L"http://127.0.0.1:1/prepare/edit.html", L"Number line");
  EXPECT_EQ(Pane().LoadedAddress(), L"http://127.0.0.1:1/prepare/edit.html");
  EXPECT_EQ(Named(L"lb_tool_name")->GetText(), L"Number line");
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, true, true}));
  // Only the address is new in this call. The empty title leaves the name from the call before.
  preview.EditTool(L"http://127.0.0.1:1/prepare/edit2.html", L"");
  EXPECT_EQ(Pane().LoadedAddress(), L"http://127.0.0.1:1/prepare/edit2.html");
  EXPECT_EQ(Named(L"lb_tool_name")->GetText(), L"Number line");
}

// The cards' preview buttons ask through the same slot.
TEST_F(SubjectToolPreviewTest, PreviewingThroughTheSlotLoadsACatalogueToolOrACustomPageAndNothingForAnotherModel) {
  ISubjectToolPreview& preview = Pane();
  // Starts in edit mode, so that the buttons checked below show that PreviewTool leaves it by
  // itself.
  preview.EditTool(L"http://127.0.0.1:1/prepare/edit.html", L"Number line");
  preview.PreviewTool(Tool(L"fraction", L"{}"), L"");
  EXPECT_EQ(Pane().LoadedAddress(), CLocalPlayerUrlBuilder::GetInstance()->BuildToolPageUrl(false));
  EXPECT_EQ(Pane().LoadedScript(), BuildAddToolScript(L"fraction", CSubjectToolPreviewUI::ToolOptions(L"{}")));
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, true})) << "previewing, not editing";
  EXPECT_EQ(Named(L"lb_tool_name")->GetText(), L"Fractions");

  const std::wstring page = FromFsPath(Home() / "custom" / "index.html");
  preview.PreviewTool(Tool(L"custom", L"{}"), page);
  EXPECT_EQ(Pane().LoadedAddress(), page);
  EXPECT_EQ(Pane().LoadedScript(), L"");

  auto* other = new IModel;
  preview.PreviewTool(ModelHandle<IModel>(other), L"");
  // The custom page stays loaded when the other model is refused, yet the insert button must not
  // send that page in, so the address alone does not decide what is inserted.
  EXPECT_EQ(Pane().LoadedAddress(), page) << "a model that is no tool loads nothing";
  Click(L"btn_insert", Window());
  EXPECT_TRUE(m_commands.webTools.empty()) << "and inserts nothing";
}

TEST_F(SubjectToolPreviewTest, CloseAndEscapeBothUnloadThePageAndHideTheWindow) {
  Pane().SetEditMode(false);
  Pane().SetToolModel(Tool(L"fraction", L"{}"));
  for (bool byEscape : {false, true}) {
    // Each round loads again, since closing unloaded the page. The model is set once before the
    // loop and must outlast the first close.
    Pane().LoadTool();
    ASSERT_TRUE(IsWindowVisible(Window().GetHWND()));
    if (byEscape) {
      FireWhenHeard(Window().OnEscape);
    } else {
      Click(L"btn_close", Window());
    }
    // The blank address shows that the page was really unloaded and does not go on running in a
    // hidden window.
    EXPECT_EQ(Pane().LoadedAddress(), L"about:blank") << (byEscape ? "Escape" : "close");
    EXPECT_FALSE(IsWindowVisible(Window().GetHWND())) << (byEscape ? "Escape" : "close");
  }
}

}  // namespace
}  // namespace orva::test
