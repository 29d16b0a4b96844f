// The start-up password dialog at start-up and the modify-password dialog,
// run for real off-screen with keys and clicks posted to them.
#include <gtest/gtest.h>

#include "account/options/modify_password_dialog_ui.h"
#include "account/options/password_login_dialog_ui.h"
#include "account/options/startup_password.h"
#include "account/options/startup_password_check.h"
#include "app/settings/app_settings.h"
#include "app/shell/startup_steps.h"
#include "tests/account/options/options_fixture.h"

namespace {

using orva::test::Capture;
using orva::test::ClickOn;
using orva::test::ControlIn;
using orva::test::InsideTheLoop;
using orva::test::PressKey;
using orva::test::TypeInto;

// Start-up as the program runs it, with this dialog installed.
class PasswordDialogsTest : public orva::test::OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    StartupPasswordSlot::Install(&m_dialog);
  }
  void TearDown() override {
    // The slot was given the address of a member of this fixture, so it is emptied before the
    // fixture goes away.
    StartupPasswordSlot::Install(nullptr);
    OptionsTest::TearDown();
  }
  CStartupPasswordDialog m_dialog;
  static HWND StartupDialog() { return FindWindow(L"CPasswordLoginDialog", nullptr); }
  std::wstring NotAutoLogin() { return GetAppSettings()->ReadString(L"Option", L"notAutoLogin", L"-"); }
};

TEST_F(PasswordDialogsTest, WithoutAPasswordStartUpAsksNothingAndKeepsTheAutomaticLogin) {
  // Stands for a flag left by an earlier start; with no password set, start-up must turn it back
  // to false.
  GetAppSettings()->WriteString(L"Option", L"notAutoLogin", L"true");
  EXPECT_TRUE(AskStartupPassword());
  EXPECT_EQ(NotAutoLogin(), L"false");
  EXPECT_EQ(StartupDialog(), nullptr);
}

TEST_F(PasswordDialogsTest, ReturnVerifiesAWrongPasswordStaysAndEscapeDoesNothing) {
  WriteStartupPassword(L"Class7b");
  bool sawError = false;
  bool stayedAfterEscape = false;
  // Queued before AskStartupPassword, which returns only when the dialog is done. Each inner call
  // is queued after a key was posted, so it sees the effect of that key: first the wrong password,
  // then Escape, then the right password.
  InsideTheLoop([&] {
    HWND dialog = StartupDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ControlIn(dialog, L"title")->GetText().Str(), L"Type the start-up password");
    EXPECT_TRUE(ControlIn(dialog, L"btnPasswordLost")->IsVisible());
    EXPECT_TRUE(Capture(dialog, Root() / "startup-password.png"));
    // Differs from the stored password only in the case of its first letter, so the comparison has
    // to heed case.
    TypeInto(dialog, L"password", L"class7b");
    PressKey(dialog, VK_RETURN);
    // The window handle is captured by copy because it is a local of the outer callback, which has
    // returned by the time this one runs. The flags belong to the test and outlive both.
    InsideTheLoop([&, dialog] {
      sawError = IsWindow(dialog) && ControlIn(dialog, L"errorMsg")->IsVisible();
      EXPECT_TRUE(Capture(dialog, Root() / "startup-password-wrong.png"));
      PressKey(dialog, VK_ESCAPE);
      InsideTheLoop([&, dialog] {
        stayedAfterEscape = IsWindow(dialog);
        TypeInto(dialog, L"password", L"Class7b");
        PressKey(dialog, VK_RETURN);
      });
    });
  });
  EXPECT_TRUE(AskStartupPassword());
  EXPECT_TRUE(sawError) << "a wrong password shows the error and keeps the dialog";
  EXPECT_TRUE(stayedAfterEscape);
  EXPECT_EQ(NotAutoLogin(), L"false");
}

// Three ways of giving up end the start and leave notAutoLogin alone. A lost password lets the
// program start but sets the flag, so nobody is logged in automatically.
TEST_F(PasswordDialogsTest, GivingUpOrClosingEndsTheStartAndLostPasswordStartsWithoutAutoLogin) {
  const struct {
    const char* what;
    const wchar_t* button;  // null: the system close command
    bool starts;
    const wchar_t* notAutoLogin;
  } cases[] = {
      {"cancel", L"btnCancel", false, L"-"},
      {"close button", L"btnClose", false, L"-"},
      {"system close", nullptr, false, L"-"},
      {"lost password", L"btnPasswordLost", true, L"true"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteStartupPassword(L"Class7b");
    // Puts the marker back in each round, so the check sees only what this round wrote; the
    // lost-password case would otherwise leave "true" for a case added after it.
    GetAppSettings()->WriteString(L"Option", L"notAutoLogin", L"-");
    InsideTheLoop([&] {
      HWND dialog = StartupDialog();
      ASSERT_NE(dialog, nullptr);
      if (c.button) {
        ClickOn(dialog, c.button);
      } else {
        PostMessage(dialog, WM_CLOSE, 0, 0);
      }
    });
    // The result tells the start-up whether to go on: false for the three ways of giving up, true
    // for the lost password.
    EXPECT_EQ(AskStartupPassword(), c.starts);
    EXPECT_EQ(NotAutoLogin(), c.notAutoLogin);
    EXPECT_EQ(ReadStartupPassword(), L"Class7b") << "the stored password stays";
  }
}

// Adds a helper that builds a new dialog for each run, so no typed text or error carries over from
// one case to the next.
class ModifyPasswordTest : public PasswordDialogsTest {
 protected:
  // Runs the dialog with the three fields typed and OK pressed; the dialog's error text, or "closed".
  std::wstring RunWith(const std::wstring& old, const std::wstring& fresh, const std::wstring& again,
                       const char* picture = nullptr) {
    CModifyPasswordDialogUI dialog;
    dialog.Create(m_main, L"ModifyPasswordDialog", WS_POPUP, 0);
    // Stays as it is unless the inner callback still finds the window, which means that OK was
    // refused.
    std::wstring error = L"closed";
    // Both callbacks use only variables of RunWith, which live until ShowModal returns, so
    // capturing by reference is enough here.
    InsideTheLoop([&] {
      TypeInto(dialog, L"OldPassword", old);
      TypeInto(dialog, L"NewPassword", fresh);
      TypeInto(dialog, L"ComfirmPassword", again);
      ClickOn(dialog, L"btnOK");
      InsideTheLoop([&] {
        if (!IsWindow(dialog)) return;
        error = ControlIn(dialog, L"errorMsg")->GetText().Str();
        if (picture) {
          EXPECT_TRUE(Capture(dialog, Root() / picture));
        }
        // A refused dialog would stay open and ShowModal would not return, so it is cancelled once
        // its error has been read.
        ClickOn(dialog, L"btnCancel");
      });
    });
    // The result is 1 after an accepted OK and after Cancel alike, so only the returned text tells
    // the two apart.
    EXPECT_EQ(dialog.ShowModal(), 1u);
    return error;
  }
};

// The rows show the order of the checks. The first has a wrong current password and no new one,
// and the error is about the current one; then come the missing new password, the missing repeat,
// the difference and the characters. An empty error means that the dialog stayed open with nothing
// in its error line. Reusing the old password is accepted.
TEST_F(ModifyPasswordTest, ChecksRunInOrderAndOnlyAllGoodStoresTheNewPassword) {
  const struct {
    const wchar_t* old;
    const wchar_t* fresh;
    const wchar_t* again;
    const wchar_t* error;
    const wchar_t* stored;
  } cases[] = {
      {L"wrong1", L"", L"", L"The current password is wrong", L"Old123"},
      {L"", L"New1", L"New1", L"The current password is wrong", L"Old123"},
      {L"Old123", L"", L"", L"Type the new password", L"Old123"},
      {L"Old123", L"New1", L"", L"Type the new password again", L"Old123"},
      {L"Old123", L"New1", L"new1", L"The two new passwords differ", L"Old123"},
      {L"Old123", L"Neu ä", L"Neu ä", L"", L"Old123"},  // refused by a toast
      {L"Old123", L"Old123", L"Old123", L"closed", L"Old123"},
      {L"Old123", L"Fresh9", L"Fresh9", L"closed", L"Fresh9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.old << "/" << c.fresh << "/" << c.again);
    // Stored again in each round, so every row starts from Old123 whatever the row before it
    // stored.
    WriteStartupPassword(L"Old123");
    EXPECT_EQ(RunWith(c.old, c.fresh, c.again, "modify-password.png"), c.error);
    EXPECT_EQ(ReadStartupPassword(), c.stored);
  }
  // The two toasts are looked for after the loop, since a text may be shown already or still be
  // waiting in the queue.
  EXPECT_TRUE(Toasted(L"Use only letters and digits"));
  EXPECT_TRUE(Toasted(L"The start-up password was changed"));
}

TEST_F(ModifyPasswordTest, ANewPasswordOver129CharactersIsRefused) {
  WriteStartupPassword(L"Old123");
  // Exactly at the limit: 129 letters are accepted, and the added b makes the 130 that are
  // refused. The refused run comes first, so the stored value at the end must come from the
  // second.
  const std::wstring longest(kMaxStartupPasswordLength, L'a');
  EXPECT_EQ(RunWith(L"Old123", longest + L"b", longest + L"b"), L"The password may have at most 129 characters");
  EXPECT_EQ(RunWith(L"Old123", longest, longest), L"closed");
  EXPECT_EQ(ReadStartupPassword(), longest);
}

}  // namespace
