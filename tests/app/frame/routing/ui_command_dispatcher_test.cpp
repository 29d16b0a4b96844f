// UI commands (message 2027) posted to a real frame: refusals while a slide
// show is on screen, the saves with their follow-ups, inserting files chosen
// in the scripted file dialog (a wrong kind answered in the real message
// box), the publish-card and IM addresses, the download manager's toggle and
// the end of the slide show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "account/client/request_signing.h"
#include "account/client/zv_cloud_user.h"
#include "app/controls/toast.h"
#include "app/services/host_mode_word.h"
#include "app/services/requested_host_mode.h"
#include "app/settings/app_settings.h"
#include "cloud/current/current_chapter.h"
#include "cloud/platform_host_settings.h"
#include "core/text/url_coding.h"
#include "core/image/image_helpers.h"
#include "core/text/program_paths.h"
#include "platform/gfx/bitmap.h"
#include "tests/app/frame/routing/save_fixture.h"
#include "tests/support/recording_ui_command_services.h"

namespace orva::test {
namespace {

// The action number travels in wParam and its argument in lParam.
constexpr UINT kUICommand = 2027;
const std::wstring kPlayingText = L"当前正在放映";

LRESULT ShowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// Unlike SaveTest, this fixture has no box script of its own; a test that expects a message box
// creates one locally, with the answers queued before the command is posted.
class UICommandTest : public RoutingTest {
 protected:
  void SetUp() override {
    RoutingTest::SetUp();
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    dialogs = std::make_shared<CScriptedFileDialog>();
    SetFileDialogBackend(dialogs);
    SetHostMode(0);
    // What the frame asked for while it was made.
    PumpWindowMessages();
    // Cleared only after the pump, so that messages still queued from making the frame cannot add
    // calls to a test's record.
    tools.calls.clear();
    // The counts the frame read from the settings an earlier test in this process wrote.
    frame->m_nPictureCount = frame->m_nFlashCount = frame->m_nVideoCount = 0;
  }
  void TearDown() override {
    // The show goes first, while the frame still exists, so that no later step of the teardown
    // finds a global handle to a show that is over.
    StopShow();
    SetFileDialogBackend(nullptr);
    // The user object outlives the test, so the login and its signing secrets are cleared here;
    // otherwise a later test for a logged-out teacher would start logged in.
    CZVCloudUser* user = GetCloudUserService();
    user->userId = 0;
    user->accessToken.clear();
    user->macKey.clear();
    SetHostMode(-1);
    RoutingTest::TearDown();
  }

  // A teacher whose session signs with access token "token" and MAC key "key".
  static void LogInForSigning() {
    CZVCloudUser* user = GetCloudUserService();
    user->userId = 42;
    user->accessToken = L"token";
    user->macKey = L"key";
  }
  // The classroom plug-in's unpack status, and whether asking it shows a toast.
  void PluginStatus(int status, bool toast) {
    services->kyrPlayer.unzipStatus = status;
    services->kyrPlayer.unzipToast = toast;
  }
  // Post returns once the queued messages have been served, so a test can check the recorded calls
  // at once. Where a box is expected, the tests still wait for the script to have seen it.
  void Post(WPARAM action, LPARAM argument = 0) {
    ::PostMessage(frameWindow, kUICommand, action, argument);
    PumpWindowMessages();
  }
  // An ordinary visible popup plays the slide show: the frame learns of the show through the
  // global handle alone. When an earlier test has already registered the class, this registration
  // fails and is ignored, as the name is still usable.
  void StartShow() {
    WNDCLASSEX windowClass{};
    windowClass.lpfnWndProc = ShowProcedure;
    windowClass.lpszClassName = L"UICommandTestShow";
    RegisterClassEx(&windowClass);
    show = CreateWindowEx(0, L"UICommandTestShow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                          nullptr, nullptr);
    g_hSlideShowWnd = show;
  }
  void StopShow() {
    // The global is cleared before the window is destroyed, so code running during the destruction
    // does not meet a dying handle. Without a show both steps do nothing, which lets TearDown call
    // this every time.
    g_hSlideShowWnd = nullptr;
    if (show != nullptr) DestroyWindow(show);
    show = nullptr;
  }
  std::wstring ShowToast() const {
    CScreenToast* toast = CScreenToast::GetInstance(show);
    const auto queued = toast->QueuedItems();
    // A queued toast is newer than the one on screen, so the last queued text wins and the shown
    // text counts only when nothing waits.
    return queued.empty() ? toast->ShownText() : queued.back().text;
  }
  // Has to be called before the command is posted, because the dialog opens and takes its answer
  // while Post pumps.
  void Choose(const std::wstring& path) {
    SFileDialogAnswer answer;
    answer.confirmed = true;
    answer.paths.push_back(path);
    dialogs->Answer(answer);
  }
  std::wstring WriteFile(const char* name, const std::string& bytes = "text") const {
    std::ofstream(Home() / name, std::ios::binary) << bytes;
    return (Home() / name).wstring();
  }
  // A real PNG is written because the insert reports the picture's size, which a file of arbitrary
  // bytes could not supply.
  std::wstring WritePicture(const char* name, int width, int height) const {
    Gdiplus::Bitmap bitmap(width, height, Gdiplus::PixelFormat32bppARGB);
    CLSID png;
    EXPECT_TRUE(GetEncoderClsid(L"image/png", &png));
    const std::wstring path = (Home() / name).wstring();
    EXPECT_EQ(bitmap.Save(path.c_str(), &png), Gdiplus::Ok);
    return path;
  }

  CRecordingUICommandServices tools;
  std::shared_ptr<CScriptedFileDialog> dialogs;
  HWND show = nullptr;
};

TEST_F(UICommandTest, ActionsThatChangeTheDocumentAreRefusedOverTheShowWhileItPlays) {
  // Actions 8, 9 and 24 are refused in host mode 0, and 11, 12 and 14 in mode 2. The last two rows
  // show that 11 and 14 depend on the mode: in mode 0 they run even while the show plays.
  const struct {
    WPARAM action;
    int hostMode;
    bool refused;
    std::string toolCall;  // what the action does when it is not refused
  } cases[] = {
      {8, 0, true, ""},           {9, 0, true, ""},
      {24, 0, true, ""},          {11, 2, true, ""},
      {12, 2, true, ""},          {14, 2, true, ""},
      {11, 0, false, "MoveSelectedShape"}, {14, 0, false, "InsertMenu(0,0,0)"},
  };
  StartShow();
  // A value no action here passes. Each command carries the argument 2, so a refused action that
  // still stored its argument would show up in the check at the end.
  SetRequestedHostMode(7);
  for (const auto& refusal : cases) {
    SetHostMode(refusal.hostMode);
    // The text of an earlier refusal would otherwise count for the next row, above all for the
    // rows that must not be refused.
    CScreenToast::GetInstance(show)->HideToast();
    tools.calls.clear();
    routines.calls.clear();
    Post(refusal.action, 2);
    SCOPED_TRACE(refusal.action);
    // The comparison works both ways: the text must be there for a refused action and must not be
    // there for one that runs.
    EXPECT_EQ(ShowToast() == kPlayingText, refusal.refused) << WideToUtf8(ShowToast()) << "|" << WideToUtf8(LastToast());
    if (refusal.refused) {
      EXPECT_TRUE(tools.calls.empty());
      EXPECT_TRUE(routines.Only("NewPresentation").empty());
    } else {
      EXPECT_EQ(tools.calls, std::vector<std::string>{refusal.toolCall});
    }
  }
  EXPECT_TRUE(control.calls.empty());
  EXPECT_EQ(RequestedHostMode(), 7);
}

TEST_F(UICommandTest, SavesCarryTheFollowUpOfWhatTheTeacherAskedFor) {
  // The second number of SavePPT is the follow-up that comes back in the save answer. Action 10
  // with argument 1 gives 5, the Save-As; with argument 0 it gives 6 in host mode 0 and 4 in mode
  // 2. Actions 10, 19 and 21 do nothing while the host is not ready, but action 24 asks for its
  // save even then.
  const struct {
    WPARAM action;
    LPARAM argument;
    int hostMode;
    bool hostReady;
    std::vector<std::string> calls;
  } cases[] = {
      {10, 0, 0, false, {}},
      {10, 1, 2, true, {"SavePPT(0,5)"}},
      {10, 0, 0, true, {"SavePPT(0,6)"}},
      {10, 0, 2, true, {"SavePPT(0,4)"}},
      {9, 0, 0, true, {"SavePPT(0,39)"}},
      {21, 0, 0, true, {"SavePPT(0,10)"}},
      {21, 0, 0, false, {}},
      {24, 2, 0, false, {"SavePPT(0,55)"}},
      {19, 0, 0, true, {"Play"}},
      {19, 0, 0, false, {}},
  };
  // Without a show, a new presentation starts, and with the host not ready the open dialog comes instead of a save.
  Post(8);
  Post(9);
  EXPECT_EQ(routines.calls, (std::vector<std::string>{"NewPresentation", "PromptOpenPresentation"}));
  for (const auto& save : cases) {
    SetHostMode(save.hostMode);
    control.hostReady = save.hostReady;
    control.calls.clear();
    Post(save.action, save.argument);
    EXPECT_EQ(control.calls, save.calls) << save.action << " " << save.argument;
  }
  // Only the row with action 24 passes 2, so the value comes from there, and the play commands
  // after it leave it alone.
  EXPECT_EQ(RequestedHostMode(), 2);
}

TEST_F(UICommandTest, AChosenFileOfAnotherKindIsRefusedInABoxAndInsertsNothing) {
  // The script finds boxes by their window class from a timer, so it has to exist before the
  // command opens one.
  CBoxScript boxes;
  boxes.Answer(L"msgboxbtn1");
  Choose(WriteFile("notes.txt"));
  const int pictures = frame->m_nPictureCount;
  Post(15);
  // The check on the question comes only after the script has recorded it; the wait ends with the
  // first box seen.
  ASSERT_TRUE(PumpMessagesUntil([&] { return !boxes.asked.empty(); }));
  EXPECT_EQ(boxes.asked, std::vector<std::wstring>{Text(220000)});
  EXPECT_EQ(frame->m_nPictureCount, pictures);
  EXPECT_TRUE(control.calls.empty());
  // A cancelled dialog ends the action silently.
  Post(16);
  // No answer is queued for the second dialog, which counts as a cancel: no insert and no box. The
  // request is still recorded, and its filter shows that action 16 asked for Flash files.
  EXPECT_TRUE(control.calls.empty());
  ASSERT_EQ(dialogs->Requests().size(), 2u);
  EXPECT_EQ(dialogs->Requests()[1].filters.at(0).pattern, L"*.swf");
}

TEST_F(UICommandTest, ChosenFilesAreInsertedWithTheirSizeOrNameAndCounted) {
  // The picture's 100 by 50 pixels come back as the arguments of InsertPicture. For the other two
  // files a few bytes are enough: the Flash file is inserted with its name without extension, the
  // video with its path only.
  const std::wstring picture = WritePicture("board.png", 100, 50);
  const std::wstring flash = WriteFile("movie.swf", "FWS");
  const std::wstring video = WriteFile("lesson.mp4", "mp4");
  const int pictures = frame->m_nPictureCount;
  const int flashes = frame->m_nFlashCount;
  Choose(picture);
  Post(15);
  Choose(flash);
  Post(16);
  // The video goes in; the player module it plays with is checked on the way.
  Choose(video);
  Post(17);
  EXPECT_EQ(control.calls, (std::vector<std::string>{"InsertPicture(" + WideToUtf8(picture) + ",100,50)",
                                                      "InsertFlash(" + WideToUtf8(flash) + ",movie)",
                                                      "InsertVideo(" + WideToUtf8(video) + ")"}));
  // Searched for instead of compared with the whole list, so that other modules queued on the way
  // do not matter.
  EXPECT_NE(std::find(services->modules.queued.begin(), services->modules.queued.end(), L"Panovue"),
            services->modules.queued.end());
  EXPECT_EQ(frame->m_nPictureCount, pictures + 1);
  EXPECT_EQ(frame->m_nFlashCount, flashes + 1);
  // The new count must also have reached the settings, where the next frame reads it from.
  EXPECT_EQ(GetAppSettings()->GetInsertedPictureCount(), pictures + 1);
}

TEST_F(UICommandTest, ThePublishCardNeedsTheClassroomPluginAndALoginAndEncodesItsSecrets) {
  // The conditions are taken in turn. An unready plug-in stops the command, with a toast only when
  // it asks for one; a ready plug-in without a login gives the login text. None of the three may
  // open a page.
  PluginStatus(2, false);
  Post(23);
  EXPECT_EQ(LastToast(), L"");
  PluginStatus(2, true);
  Post(23);
  EXPECT_EQ(LastToast(), Text(123000));
  PluginStatus(kUnzipReady, false);
  Post(23);
  EXPECT_EQ(LastToast(), Text(123006));
  EXPECT_TRUE(tools.calls.empty());

  CZVCloudUser* user = GetCloudUserService();
  user->userId = 42;
  // The secrets contain characters that would break the address: a space, an ampersand and an
  // equals sign become %20, %26 and %3D, and the key's slash and plus become %2F and %2B.
  user->accessToken = L"to ken&x=1";
  user->macKey = L"k/y+=";
  user->classId = L"c1";
  PlatformHosts().homeworkAssignments = L"card.example";
  Post(23);
  ASSERT_EQ(tools.calls.size(), 1u);
  const std::string& page = tools.calls[0];
  // A search backwards from position 0 can only match at the start, so this means "begins with".
  // The expected text stops at tmaterial_id=, whose value is not checked here.
  EXPECT_EQ(page.rfind("CoursePage(5,https://card.example/#/publish/card?token=to%20ken%26x%3D1&tmaterial_id=", 0), 0u)
      << page;
  EXPECT_NE(page.find("&class_id=c1&mac_key=k%2Fy%2B%3D)"), std::string::npos) << page;
}

TEST_F(UICommandTest, TheLocalPrepareButtonSaysAtItsFirstClickThatTheServersPagesAreMissing) {
  // Were this text missing, the comparison below could hold with an empty toast, so the test
  // insists on a real text first.
  ASSERT_FALSE(Text(136080).empty());
  PluginStatus(0, false);  // as at a first click, while the plug-in says nothing of itself
  Post(18);
  EXPECT_EQ(LastToast(), Text(136080));
  EXPECT_TRUE(tools.calls.empty()) << "no empty window";

  // With the index page in place and the plug-in ready, the same button opens the local page,
  // which shows that the toast was about the missing files.
  const std::filesystem::path pages = ToFsPath(ProgramPath(L"Package\\nodejs\\app\\prepare"));
  std::filesystem::create_directories(pages);
  std::ofstream(pages / "index.html") << "<html></html>";
  PluginStatus(kUnzipReady, false);
  Post(18);
  EXPECT_EQ(tools.calls, std::vector<std::string>{"LocalPrepareIndexPage"});
}

TEST_F(UICommandTest, TheImPageCarriesTheEncodedAuthorisationOnlyForALoggedInTeacher) {
  // Logged out, the address has no query at all; after the login the same command adds one.
  Post(26);
  ASSERT_EQ(tools.calls.size(), 1u);
  EXPECT_EQ(tools.calls[0], "CoursePage(7,https://im.orvashow.net/sso)") << "the built-in address is the default";
  LogInForSigning();
  Post(26);
  ASSERT_EQ(tools.calls.size(), 2u);
  const size_t auth = tools.calls[1].find("/sso?auth=");
  ASSERT_NE(auth, std::string::npos);
  // The search starts 10 characters on, behind "/sso?auth=". A raw space, quote, comma or equals
  // sign in the rest would mean that the header was not encoded as a single value.
  EXPECT_EQ(tools.calls[1].find_first_of(" \",=", auth + 10), std::string::npos) << tools.calls[1];
}

TEST_F(UICommandTest, APlainImServiceGetsNoAuthorisation) {
  // The scheme decides here: the teacher is logged in, but an http address gets no token, which
  // would otherwise travel unencrypted.
  ASSERT_TRUE(GetAppSettings()->WriteString(setting::kIMHost, L"http://im.school.example"));
  LogInForSigning();
  Post(26);
  ASSERT_EQ(tools.calls.size(), 1u);
  EXPECT_EQ(tools.calls[0], "CoursePage(7,http://im.school.example/sso)");
}

TEST_F(UICommandTest, TheImPageGoesToTheConfiguredServiceAndSignsItsHost) {
  ASSERT_TRUE(GetAppSettings()->WriteString(setting::kIMHost, L"https://im.school.example"));
  LogInForSigning();
  Post(26);
  ASSERT_EQ(tools.calls.size(), 1u);
  const std::string& page = tools.calls[0];
  const std::string start = "CoursePage(7,https://im.school.example/sso?auth=";
  ASSERT_EQ(page.rfind(start, 0), 0u) << page;
  // The nonce is fresh; the signature over it must be the configured host's.
  const std::string decoded = WideToUtf8(UrlDecode(page));
  // The token writes its own quotes as %22 and is then encoded once more for the address, so after
  // one decoding they still read %22. The offset 9 skips "nonce=%22", and the nonce runs to the
  // next %22.
  const size_t nonce = decoded.find("nonce=%22") + 9;
  // Signing again with the same nonce, method, path and host must give the same token. A token
  // signed for the built-in host would differ.
  const std::string token = MakeMacTokenWithNonce("token", "key", decoded.substr(nonce, decoded.find("%22", nonce) - nonce),
                                                  "GET", "/", "im.school.example");
  EXPECT_EQ(page, start + WideToUtf8(UrlEncodeComponent(token)) + ")");
}

TEST_F(UICommandTest, EveryActionButItsOwnPutsTheDownloadManagerAwayAndItsOwnTogglesIt) {
  ASSERT_NE(frame->m_pBtnDownload, nullptr);
  // Making the frame may already have used the download manager, so the test compares with these
  // starting counts.
  const int hiddenBefore = services->log.Count("DownloadManager.ShowHidden");
  const int shownBefore = services->log.Count("DownloadManager.Show");
  Post(22);
  // A number without an action of its own hides the manager as well, so the hiding does not depend
  // on the command being known. Together with action 22 that makes two.
  Post(999);
  EXPECT_EQ(services->log.Count("DownloadManager.ShowHidden"), hiddenBefore + 2);
  // As the caption's click leaves the toggle: pressed let go, checked flipped.
  frame->m_pBtnDownload->checked = true;
  Post(216);
  EXPECT_EQ(services->log.Count("DownloadManager.Show"), shownBefore + 1);
  // The button's checked state chooses the direction: checked shows the manager, unchecked hides
  // it, which is the third hiding counted below.
  frame->m_pBtnDownload->checked = false;
  Post(216);
  EXPECT_EQ(services->log.Count("DownloadManager.ShowHidden"), hiddenBefore + 3);
  EXPECT_EQ(tools.calls, std::vector<std::string>{"RulesMessage"});
}

TEST_F(UICommandTest, TheStopBoxsAnswerEndsTheShowOrKeepsItsToolBarOnTop) {
  StartShow();
  // Argument 1 keeps the show running, so nothing may reach the host; argument 0 stops it and ends
  // the 3D tool too.
  Post(212, 1);
  EXPECT_TRUE(control.calls.empty());
  Post(212, 0);
  EXPECT_EQ(control.calls, std::vector<std::string>{"StopPlay"});
  EXPECT_TRUE(tools.Saw("CubeshowEnd"));
  // Action 213 asks the 3D tool to give the alert only when the tool is visible; the next test has
  // the other case, where a message box takes its place.
  tools.cubeshowVisible = true;
  Post(213);
  EXPECT_TRUE(tools.Saw("CubeshowAlert"));
}

TEST_F(UICommandTest, PlayingDuringAVRDistributionAndAClassroomAlertWithoutThe3DToolAskInABox) {
  CBoxScript boxes;
  // Two clicks, one for each box, in the order in which the boxes come.
  boxes.Answer(L"msgboxbtn1");
  boxes.Answer(L"msgboxbtn1");
  control.hostReady = true;
  tools.vrDistributing = true;
  Post(19);
  // The first box has to be seen before the show starts, so that the two questions arrive one
  // after the other and in a known order.
  ASSERT_TRUE(PumpMessagesUntil([&] { return boxes.asked.size() == 1; }));
  StartShow();
  Post(213);
  ASSERT_TRUE(PumpMessagesUntil([&] { return boxes.asked.size() == 2; }));
  EXPECT_EQ(boxes.asked, (std::vector<std::wstring>{Text(136034), Text(13611)}));
  EXPECT_TRUE(control.calls.empty());
  EXPECT_FALSE(tools.Saw("CubeshowAlert"));
}

TEST_F(UICommandTest, TheHeadButtonOpensTheLoginLayoutForALoggedOutTeacher) {
  Post(217);
  EXPECT_NE(std::find(routed.calls.begin(), routed.calls.end(), "GroupExplorer.ShowLoginLayout"), routed.calls.end());
  // Logged out, the head button goes to the login layout and leaves the account popup unopened.
  EXPECT_EQ(frame->m_accountCaption.Popup(), nullptr);
}

TEST_F(UICommandTest, TheAboutMenuAndTheInsertPopupOpenAtTheirPlacesInTheCaption) {
  frame->m_strUpdateVersion = L"3.2";
  frame->m_nUpdateState = 1;
  Post(7);
  // The expected point is given in client coordinates and converted just as the menu's position is
  // on screen. For a maximised window x is 0 instead, so the test holds in either window state.
  POINT about{-3, -6};
  ::ClientToScreen(frameWindow, &about);
  if (::IsZoomed(frameWindow)) about.x = 0;
  EXPECT_EQ(tools.calls, std::vector<std::string>{"AboutMenu(3.2,1)"});
  EXPECT_EQ(tools.lastPoint.x, about.x);
  EXPECT_EQ(tools.lastPoint.y, about.y);
  ASSERT_NE(frame->m_pBtnInsert, nullptr);
  // Three different counts, so that a mixed-up order would show: the menu gets pictures, Flash
  // files and videos as 2, 0 and 5.
  frame->m_nPictureCount = 2;
  frame->m_nFlashCount = 0;
  frame->m_nVideoCount = 5;
  Post(14);
  // The popup's point is 50 to the left of the insert button's left edge and 10 above the client
  // area, so it is worked out from the button's actual rectangle and follows the caption's layout.
  POINT insert{frame->m_pBtnInsert->rect.left - 50, -10};
  ::ClientToScreen(frameWindow, &insert);
  EXPECT_EQ(tools.calls.back(), "InsertMenu(2,0,5)");
  EXPECT_EQ(tools.lastPoint.x, insert.x);
  EXPECT_EQ(tools.lastPoint.y, insert.y);
}

}  // namespace
}  // namespace orva::test
