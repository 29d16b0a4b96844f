// A drive entry's card, made from its model by the model card factory: its
// rename and delete each ask the visitor session for the entry's path without
// its root folder, then rename or delete the whole path under that session,
// at cloudsim's search host and content service over one store; the card
// hears the outcome. The session path and the unpack folder, as tables.
#include <gtest/gtest.h>

#include "app/services/explorer_neighbours.h"
#include "cloud/model/cs_directory_model.h"
#include "core/text/wide_format.h"
#include "platform/dui/language.h"
#include "resource/kinds/cloud_cr_handler.h"
#include "tests/resource/kinds/handler_host_fixture.h"
#include "tests/support/cloudsim/search_module.h"

namespace orva::test {
namespace {

// The first folder, "/drive", is the root that the session request leaves out: it asks for
// "/lessons/cells.zip", while the rename sends the whole path.
constexpr char kEntryPath[] = "/drive/lessons/cells.zip";

// Answers in the teacher's place: it keeps the name it was offered, then overwrites it with the
// new one. The order matters, as both go through the same parameter, and returning true confirms
// the dialog.
struct SNamingDialog : IRenameDialog {
  bool AskNewName(HWND, std::wstring& name) override {
    asked = name;
    name = L"细胞 第二版.zip";
    return true;
  }
  std::wstring asked;
};

TEST(DriveEntryPaths, TheSessionPathLeavesTheRootFolderOutAndAnArchiveUnpacksBesideItself) {
  // What goes is the first folder and not the leading slash alone: "/root/folder/a.zip" becomes
  // "/folder/a.zip". With no folder in front, "/a.zip" loses its slash, and a path without a
  // leading slash still loses its first part.
  const std::pair<const wchar_t*, const wchar_t*> sessions[] = {
      {L"/root/folder/a.zip", L"/folder/a.zip"}, {L"/a.zip", L"a.zip"}, {L"", L""}, {L"a/b/c", L"/b/c"}};
  for (const auto& [path, session] : sessions) EXPECT_EQ(StripRootFolder(path), session) << WideToUtf8(path);
  // Just the last extension of the last path part is dropped: "a.b.zip" gives "a.b", and the dot
  // in the folder "/cache.d" is left alone.
  const std::pair<const wchar_t*, const wchar_t*> folders[] = {
      {L"/cache/e.zip", L"/cache/e"}, {L"/cache/e", L"/cache/e"}, {L"/cache.d/e", L"/cache.d/e"}, {L"/c/a.b.zip", L"/c/a.b"}};
  for (const auto& [archive, folder] : folders) EXPECT_EQ(CCloudCRHandler::UnpackFolderOf(archive), folder);
}

// The search module works on the fixture's store, so a test can look in m_store for what a request
// did to the entry. SetUp makes one card from a model and keeps its handler, through which Choose
// sends the menu commands.
class DriveEntryTest : public HandlerHostTest {
 protected:
  void SetUp() override {
    HandlerHostTest::SetUp();
    if (HasFatalFailure()) return;
    RenameDialogSlot::Install(&m_dialog);
    m_search.SetDriveRoot("/drive");
    // The session request goes to the search host, so that host has to be the loopback server
    // before a command is chosen.
    PlatformHosts().searchHost = ServerHost();
    m_store->Put(kEntryPath, "archive bytes");
    auto* model = new CCSDirectoryModel();
    model->text = L"cells.zip";
    model->identifier = L"entry-1";
    model->path = Utf8ToWide(kEntryPath);
    m_card = CreateResourceModelItem(ModelHandle<IModel>(model));
    ASSERT_NE(m_card, nullptr);
    m_window.List()->Add(m_card);
    m_handler = dynamic_cast<CCloudCRHandler*>(m_card->GetHandler());
    ASSERT_NE(m_handler, nullptr) << "the model factory makes the drive entry handler";
    m_handler->SetTrigger(m_card);
  }
  void TearDown() override {
    // The slot holds a pointer to a member of this fixture, so it is emptied before the fixture
    // goes.
    RenameDialogSlot::Install(nullptr);
    HandlerHostTest::TearDown();
  }
  // Command 1 is the rename and command 2 the delete.
  void Choose(int command) {
    DuiLib::TNotifyUI menu;
    menu.wParam = command;
    m_handler->OnMenuCommand(menu);
  }
  // Gives the body when exactly one session was asked for. With none or several the value stays
  // null, its "path" reads as an empty string, and the caller's comparison fails.
  Json::Value SessionAsked() {
    const auto asked = m_server.RequestsTo("/v0.1/visitor/fsession");
    Json::Value body;
    if (asked.size() == 1) Json::Reader().parse(asked[0].body, body);
    return body;
  }

  cloudsim::SearchModule& m_search = m_server.AddModule<cloudsim::SearchModule>(m_store);
  SNamingDialog m_dialog;
  CResourceModelItemUI* m_card = nullptr;
  CCloudCRHandler* m_handler = nullptr;
};

TEST_F(DriveEntryTest, ARenameAsksASessionThenRenamesTheWholePathAndTheModelTakesTheAnswer) {
  // Taken before the rename, so the checks at the end show that the handler's own model was
  // changed in place.
  const auto* model = dynamic_cast<const CCSDirectoryModel*>(m_handler->GetModel().Get());
  Choose(1);
  EXPECT_EQ(m_dialog.asked, L"cells.zip");
  // No message has been served since the command, so the chain still stands at its first request.
  EXPECT_EQ(m_handler->PendingRequests(), 1) << "the session request is in flight";
  ASSERT_TRUE(PumpUntil([&] { return !m_server.RequestsTo("/v0.1/dentries/actions/rename").empty(); }));
  EXPECT_EQ(SessionAsked()["path"].asString(), "/lessons/cells.zip");
  Json::Value renamed;
  Json::Reader().parse(m_server.RequestsTo("/v0.1/dentries/actions/rename")[0].body, renamed);
  EXPECT_EQ(renamed["path"].asString(), kEntryPath);
  EXPECT_EQ(renamed["name"].asString(), "细胞 第二版.zip");
  // The rename request reaching the server is not the end: the model changes when the answer comes
  // back, so the wait is for the handler to have nothing pending.
  ASSERT_TRUE(PumpUntil([&] { return m_handler->PendingRequests() == 0; }));
  EXPECT_EQ(model->text, L"细胞 第二版.zip");
  EXPECT_EQ(model->path, L"/drive/lessons/细胞 第二版.zip") << "the drive's own path, from the answer";
  EXPECT_TRUE(m_store->ByPath("/drive/lessons/细胞 第二版.zip").has_value());
}

TEST_F(DriveEntryTest, ADeleteRemovesTheEntryAndTheCardAndReopensTheMultimediaCategory) {
  Choose(2);
  // Past this point the test looks at the server, the store and the explorer, and no longer at the
  // card or its handler.
  ASSERT_TRUE(PumpUntil([&] { return m_window.List()->GetCount() == 0; })) << "the card stays in its list";
  EXPECT_EQ(SessionAsked()["path"].asString(), "/lessons/cells.zip");
  EXPECT_FALSE(m_store->ByPath(kEntryPath).has_value());
  EXPECT_NE(std::find(explorer.calls.begin(), explorer.calls.end(), "kobbin 113"), explorer.calls.end());
}

TEST_F(DriveEntryTest, ARefusedSessionEndsTheChainAndLeavesTheMenuFree) {
  // The refusal comes at the first step, so no delete may follow, and the pending count has to
  // return to zero for the next command.
  m_server.Script("POST", "/v0.1/visitor/fsession", cloudsim::Reply::Json(R"({"code":"CS/UNAVAILABLE"})", 503));
  Choose(2);
  ASSERT_TRUE(PumpUntil([&] { return m_handler->PendingRequests() == 0; }));
  EXPECT_TRUE(m_server.RequestsTo("/v0.1/static" + std::string(kEntryPath)).empty());
  EXPECT_TRUE(m_store->ByPath(kEntryPath).has_value());
  EXPECT_EQ(m_window.List()->GetCount(), 1);
}

// The content service answers with an error status: its body (an empty object, a page) says nothing of
// what was refused, and the entry, its card and its title stay as they were, the teacher told why.
TEST_F(DriveEntryTest, ADeleteOrRenameTheServiceRefusesKeepsTheEntryAndItsCardAndSaysWhy) {
  const auto* model = dynamic_cast<const CCSDirectoryModel*>(m_handler->GetModel().Get());
  const struct {
    const char* name;
    int command;
    const char* method;
    std::string path;
    cloudsim::Reply reply;
    int failedText;
  } cases[] = {
      {"a delete answered 500 with an empty object", 2, "DELETE", "/v0.1/static/" + std::string(kEntryPath),
       cloudsim::Reply::Json("{}", 500), 132003},
      {"a rename answered 502 with a page", 1, "PUT", "/v0.1/dentries/actions/rename",
       cloudsim::Reply::Json("<html>bad gateway</html>", 502), 130019},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_server.Script(c.method, c.path, c.reply);
    const size_t asked = m_server.RequestsTo(c.path).size();
    Choose(c.command);
    // The risen count shows that the content service itself was reached and not just the session
    // before it; the pending count shows that its answer was handled.
    ASSERT_TRUE(PumpUntil([&] { return m_server.RequestsTo(c.path).size() > asked && m_handler->PendingRequests() == 0; }));
    // Messages still waiting are served first, so a late removal of the card would show in the
    // checks below.
    ServePendingMessages();
    EXPECT_EQ(m_window.List()->GetCount(), 1) << "the card stays in its list";
    EXPECT_TRUE(m_store->ByPath(kEntryPath).has_value());
    EXPECT_EQ(model->text, L"cells.zip");
    const int status = c.command == 2 ? 500 : 502;
    // The toast is the command's own failure text followed by text 140001 with the HTTP status
    // filled in, 500 for the delete and 502 for the rename.
    EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(c.failedText).Str() +
                               FormatWide(DuiLib::CLanguage::GetText(140001).GetData(), status));
  }
}

}  // namespace
}  // namespace orva::test
