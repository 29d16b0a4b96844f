// The options dialog's pages that check what the teacher types: the data
// folder against a scripted mount table, and the start-up password page.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "account/options/startup_password.h"
#include "core/text/program_paths.h"
#include "platform/win/shell_execute.h"
#include "platform/win/utf8.h"
#include "tests/core/ui_pump.h"
#include "platform/win/drive_type.h"
#include "tests/account/options/options_dialog_fixture.h"

namespace {

using orva::test::Capture;
using orva::test::ClickOn;
using orva::test::ControlIn;
using orva::test::InsideTheLoop;
using orva::test::TypeInto;

// Feeds text to the folder field and the password fields and checks what the dialog accepts,
// stores and shows. Folder checks read a mount table written under the test's root, so a network
// share and a memory stick exist for the dialog without being mounted. LeavePath and TypePasswords
// fill the fields and set off the check, and both need Open first. A password question is answered
// by a callback queued before the box that raises it is changed.
class OptionsPagesTest : public orva::test::OptionsDialogTest {
 protected:
  void SetUp() override {
    OptionsDialogTest::SetUp();
    const std::filesystem::path table = Root() / "mounts";
    // Mount tables write a space as the octal escape \040, so the third row stands for
    // /media/teacher/USB STICK. The /data paths of the tests fall under the ext4 root, while the
    // share is nfs4 and the stick vfat. The temporary stream is closed at the end of the
    // statement, so the file is complete before its path is handed over.
    std::ofstream(table) << "/dev/sda1 / ext4 rw 0 0\n"
                            "server:/share /net/share nfs4 rw 0 0\n"
                            "/dev/sdb1 /media/teacher/USB\\040STICK vfat rw 0 0\n"
                            "proc /proc proc rw 0 0\n";
    orva::win::SetMountTablePath(table.string());
  }
  void TearDown() override {
    orva::win::SetMountTablePath("");
    OptionsDialogTest::TearDown();
  }
  void LeavePath(const std::wstring& typed) {
    TypeInto(m_dialogWindow, L"editPath", typed);
    // Setting the text does not move the focus, so the notification that starts the folder check
    // is sent by hand.
    DuiLib::CPaintManagerUI::FromWindow(m_dialogWindow)->SendNotify(In(L"editPath"), L"killfocus");
    ServePending();
  }
  void TypePasswords(const std::wstring& password, const std::wstring& again) {
    TypeInto(m_dialogWindow, L"password", password);
    TypeInto(m_dialogWindow, L"retypePassword", again);
    Click(L"passwordOk");
  }
};

TEST_F(OptionsPagesTest, ATypedFolderIsNormalisedOrRefusedWithTheFieldEmptied) {
  // 266 characters with nothing else wrong in them, so the length alone is the reason for the
  // refusal.
  const std::wstring tooLong = L"/data/" + std::wstring(260, L'a');
  const struct {
    std::wstring typed;
    std::wstring shown;  // empty: refused
  } cases[] = {
      {L"/data//files\\\\sub", L"/data/files/sub/ZVCloud"},
      {L"/data/files/", L"/data/files/ZVCloud"},
      {L"/data\\x/ZVCloud", L"/data\\x/ZVCloud"},  // already the data folder: left as typed
      {L"/net/share/lessons", L""},
      {L"/media/teacher/USB STICK/lessons", L""},
      {L"lessons/2026", L""},
      {L"/data/a\tb", L""},
      {L"/data/a?b", L""},
      {L"/data/a|b", L""},
      {tooLong, L""},
  };
  Open();
  ShowTab(L"setting_SavePath");
  size_t refusals = 0;
  // One dialog takes all the texts in turn. In the first, the double slash and the two backslashes
  // each become one slash and ZVCloud is added: /data//files\\sub turns into
  // /data/files/sub/ZVCloud. A text that already ends in ZVCloud keeps even its backslash.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typed.size() << " " << std::string(c.typed.begin(), c.typed.end()));
    LeavePath(c.typed);
    EXPECT_EQ(In(L"editPath")->GetText().Str(), c.shown);
    if (c.shown.empty()) ++refusals;
  }
  std::vector<std::wstring> toasts = Toasts();
  EXPECT_GE(toasts.size(), 1u);
  for (const std::wstring& text : toasts) EXPECT_EQ(text, L"This folder cannot hold the downloaded resources");
  EXPECT_TRUE(Capture(m_dialogWindow, Root() / "options-data-folder.png"));
}

TEST_F(OptionsPagesTest, AChosenFolderBecomesTheRootOnOkAndARefusedOneChangesNothing) {
  std::filesystem::create_directories(Root() / "resources");  // the browser picks existing folders
  // The slash at the end is there to be dropped: the dialog must show and store the folder without
  // it.
  const std::wstring chosen = FromFsPath(Root() / "resources") + L"/";
  // The answers are used up in order: the first click on ChangePath gets the network folder, the
  // second the good one.
  m_folders->Answer({true, {L"/net/share/x"}, false});
  m_folders->Answer({true, {chosen}, false});
  Open();
  ShowTab(L"setting_SavePath");
  const std::wstring before = In(L"editPath")->GetText().Str();
  Click(L"ChangePath");
  EXPECT_EQ(In(L"editPath")->GetText().Str(), before);
  EXPECT_TRUE(Toasted(L"This folder cannot hold the downloaded resources"));
  EXPECT_EQ(m_folders->Requests().back().title, L"Choose the folder for downloaded resources");
  Click(L"ChangePath");
  const std::wstring root = chosen.substr(0, chosen.size() - 1);
  EXPECT_EQ(In(L"editPath")->GetText().Str(), root + L"/ZVCloud");
  // The field shows the folder with ZVCloud added, while DataRoot gives the part before it.
  EXPECT_EQ(m_dialog->DataRoot(), root);
  Ok();
  // The root changes on OK, and by then the folders below it exist, down to ZVCloud/Image.
  EXPECT_EQ(GetCloudCacheRoot(), root);
  EXPECT_TRUE(std::filesystem::is_directory(Root() / "resources" / "ZVCloud" / "Image"));
}

TEST_F(OptionsPagesTest, OpeningTheDataFolderHandsAnExistingFolderOrElseTheRootToTheDesktop) {
  const std::filesystem::path opener = Root() / "programs" / "xdg-open";
  std::filesystem::create_directories(opener.parent_path());
  // A recording program takes the name xdg-open and is set as the opener, so a click leaves a
  // record of its arguments instead of opening a file manager.
  orva::test::CopyProgram(orva::test::ToolsFolder() / "orva_recorder", opener);
  orva::win::SetDesktopOpener(opener.wstring());
  const std::filesystem::path folder = Root() / "lessons" / "ZVCloud";
  std::filesystem::create_directories(folder);
  Open();
  ShowTab(L"setting_SavePath");
  In(L"editPath")->SetText(FromFsPath(folder).c_str());
  Click(L"OpenFolder");
  // This folder does not exist, so the second click must hand over the dialog's data root instead.
  In(L"editPath")->SetText(L"/nowhere/ZVCloud");
  Click(L"OpenFolder");
  std::vector<Json::Value> records;
  // The openers are processes of their own and write their records after the clicks return. The
  // condition reads the records afresh on each try until both are there.
  ASSERT_TRUE(orva::test::PumpUntil([&] { return (records = RecordsOf("xdg-open")).size() == 2; }));
  // Each click starts its own opener; the two may record in either order.
  std::multiset<std::string> opened;
  for (const Json::Value& record : records) opened.insert(record["argv"][1].asString());
  EXPECT_EQ(opened, (std::multiset<std::string>{folder.string(), orva::win::ToUtf8(m_dialog->DataRoot())}));
  orva::win::SetDesktopOpener(L"");
}

// Walks through the page states: 2 while a password is asked for, 3 with an error shown, 4 once
// one is set.
TEST_F(OptionsPagesTest, SettingAPasswordChecksItAndShowsAMaskOnceSet) {
  // One character over the limit of 129; being all letters, it can fail only on its length.
  const std::wstring tooLong(kMaxStartupPasswordLength + 1, L'a');
  const struct {
    std::wstring password;
    std::wstring again;
    int state;
    const wchar_t* error;
  } cases[] = {
      {L"ab c", L"ab c", 3, L"Use only letters and digits"},
      {L"Pässe1", L"Pässe1", 3, L"Use only letters and digits"},
      {L"Abc1", L"abc1", 3, L"The two passwords differ"},
      {tooLong, tooLong, 3, L"The password may have at most 129 characters"},
  };
  Open();
  ShowTab(L"setting_Convention");
  SetChecked(L"chkMakePassword", true);
  EXPECT_EQ(m_dialog->PasswordPageState(), 2);
  EXPECT_TRUE(In(L"retypePassword")->IsVisible());
  // An empty password is answered by a toast and leaves the page in state 2, unlike the cases
  // below, which move it to 3 and fill errorMsg.
  TypePasswords(L"", L"");
  EXPECT_TRUE(Toasted(L"密码不能为空"));
  EXPECT_EQ(m_dialog->PasswordPageState(), 2);
  for (const auto& c : cases) {
    TypePasswords(c.password, c.again);
    EXPECT_EQ(m_dialog->PasswordPageState(), c.state);
    EXPECT_EQ(In(L"errorMsg")->GetText().Str(), c.error);
    EXPECT_TRUE(In(L"errorMsg")->IsVisible());
    // A refused entry must not reach the store, not even for a moment between two tries.
    EXPECT_EQ(ReadStartupPassword(), L"");
  }
  EXPECT_TRUE(Capture(m_dialogWindow, Root() / "options-password-error.png"));
  TypePasswords(L"Lesson42", L"Lesson42");
  EXPECT_EQ(m_dialog->PasswordPageState(), 4);
  EXPECT_EQ(ReadStartupPassword(), L"Lesson42");
  EXPECT_TRUE(Toasted(L"The start-up password was set"));
  // Once set, both fields hold the same mask in place of the password, so its text cannot be read
  // back from the page.
  EXPECT_NE(In(L"password")->GetText().Str(), L"Lesson42");
  EXPECT_EQ(In(L"password")->GetText().Str(), In(L"retypePassword")->GetText().Str());
  EXPECT_FALSE(In(L"password")->IsEnabled());
  EXPECT_TRUE(In(L"passwordModify")->IsVisible());
  EXPECT_FALSE(In(L"errorMsg")->IsVisible());
  EXPECT_TRUE(Capture(m_dialogWindow, Root() / "options-password-set.png"));
  // The password itself was stored by passwordOk; OK adds the flag that it is in use.
  Ok();
  EXPECT_EQ(Config(L"Option", L"usePassword"), L"true");
}

TEST_F(OptionsPagesTest, TurningThePasswordOffNeedsItAndGivingUpKeepsIt) {
  WriteStartupPassword(L"Lesson42");
  Open();
  ShowTab(L"setting_Convention");
  EXPECT_TRUE(Checked(L"chkMakePassword"));
  EXPECT_EQ(m_dialog->PasswordPageState(), 4);
  // Starts as true so that the check below fails if the callback never runs.
  bool lostShown = true;
  // Queued first, because unticking the box opens the verify dialog and SetChecked does not return
  // until that is closed.
  InsideTheLoop([&] {
    HWND verify = FindWindow(L"CPasswordLoginDialog", nullptr);
    // A failed ASSERT leaves only this callback, not the test, but it keeps the null window from
    // being used below.
    ASSERT_NE(verify, nullptr);
    lostShown = ControlIn(verify, L"btnPasswordLost")->IsVisible();
    EXPECT_EQ(ControlIn(verify, L"title")->GetText().Str(), L"Type the start-up password to turn it off");
    ClickOn(verify, L"btnCancel");
  });
  SetChecked(L"chkMakePassword", false);
  EXPECT_FALSE(lostShown);
  // Cancelling the verify dialog must put the tick back and leave the page as it was.
  EXPECT_TRUE(Checked(L"chkMakePassword"));
  EXPECT_EQ(m_dialog->PasswordPageState(), 4);
  EXPECT_EQ(ReadStartupPassword(), L"Lesson42");

  InsideTheLoop([&] {
    HWND verify = FindWindow(L"CPasswordLoginDialog", nullptr);
    ASSERT_NE(verify, nullptr);
    TypeInto(verify, L"password", L"Lesson42");
    ClickOn(verify, L"btnOK");
  });
  // With the right password the same step goes through: the stored password is emptied, the page
  // returns to state 1 and its fields disappear.
  SetChecked(L"chkMakePassword", false);
  EXPECT_FALSE(Checked(L"chkMakePassword"));
  EXPECT_EQ(m_dialog->PasswordPageState(), 1);
  EXPECT_EQ(ReadStartupPassword(), L"");
  EXPECT_FALSE(In(L"password")->IsVisible());
}

}  // namespace
