// The version log window against the release and statistics services of
// cloudsim, on its real skin: the first opening waits for both answers, a
// later one shows the cache at once and asks from the newest code it holds, a
// failed answer shows the failure layer only when nothing was cached, a like
// goes out once a day; and the suggestion box it opens posts a trimmed,
// percent-coded wish.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/controls/gif_anim_ui.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "cloud/cloud_request_list.h"
#include "core/files/profile_file.h"
#include "core/identity/adapter_list.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "misc/help/i_want_more_ui.h"
#include "misc/help/update_log_ui.h"
#include "net/http_task_manager.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/window.h"
#include "tests/core/ui_pump.h"
#include "tests/misc/run_folder_skins.h"
#include "tests/support/cloudsim/feedback_module.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/cloudsim/version_log_module.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using cloudsim::VersionLogModule;

// Copies into a std::wstring so that EXPECT_EQ compares the characters and can print both sides
// when they differ.
std::wstring Text(const DuiLib::CDuiString& text) { return text.GetData(); }

// Nothing listens on loopback port 1: a transfer there fails.
constexpr wchar_t kNobodyThere[] = L"127.0.0.1:1";

// The window's requests go through the task manager to the loopback server, and the replies return
// through the reply window to the request list. Tests make a service fail by pointing its host at
// a port where nobody listens.
class UpdateLogTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(UseTheRunFoldersSkins());
    std::ofstream(Home() / "Version.dat", std::ios::binary) << "2.3.1.12";
    // The update host lives in the ini file and the other two in the settings. All three name the
    // same server here, yet each can be redirected alone, so one service can fail while the others
    // answer.
    CProfileFile(ProgramPath(L"Setting\\Config.ini")).WriteString(L"Update", L"Host", Utf8ToWide(m_cloud.Address()));
    GetAppSettings()->WriteString(setting::kStatisticsHost, Utf8ToWide(m_cloud.Address()));
    GetAppSettings()->WriteString(setting::kFeedbackHost, Utf8ToWide(m_cloud.Address()));
    CHttpTaskManager::GetInstance()->Initialize();
    CHttpTaskManager::GetInstance()->SetMainWindow(m_replies.Window());
    m_service.SetNotes({{"2.1.0.1", "2016-03-01", "first"},
                        {"2.2.0.5", "2016-12-20", "second"},
                        {"2.3.1.12", "2017-01-05", "third"},
                        {"2.4.0.1", "2017-06-01", "not yet installed"}});
    // The fields are id, count and text. The second text is 200 wide letters, too long for its
    // row, so that it needs a tip.
    m_service.SetLikeItems({{7, 3, "faster start"}, {9, 0, std::string(200, 'W')}});
  }
  void TearDown() override {
    // The window is closed through its own button while the reply window is still attached; only
    // then is the manager detached and the folder cleared away.
    if (m_log != nullptr && IsWindow(m_log->GetHWND())) Close();
    CHttpTaskManager::GetInstance()->SetMainWindow(nullptr);
    ProgramFolderTest::TearDown();
  }
  // Can be called while the window is open: the next request already goes to the new host, which
  // the refresh test relies on.
  void PointUpdatesAt(const std::wstring& host) {
    CProfileFile(ProgramPath(L"Setting\\Config.ini")).WriteString(L"Update", L"Host", host);
  }
  std::wstring Cloud() const { return Utf8ToWide(m_cloud.Address()); }
  void Open() {
    m_log = OpenVersionLog(m_frame.Window());
    ASSERT_NE(m_log, nullptr);
  }
  // The handle is taken first because the log must not be touched once its window has closed.
  // Clearing m_log then keeps TearDown from closing it a second time.
  void Close() {
    const HWND window = m_log->GetHWND();
    Click(L"btnClose");
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
    m_log = nullptr;
  }
  DuiLib::CPaintManagerUI& Manager() { return m_log->GetPaintManager(); }
  DuiLib::CControlUI* Control(const wchar_t* name) { return Manager().FindControl(name); }
  void Click(const wchar_t* name) { Manager().SendNotify(Control(name), L"click"); }
  DuiLib::CContainerUI* List(const wchar_t* name) {
    return static_cast<DuiLib::CContainerUI*>(Control(name)->GetInterface(L"Container"));
  }
  // The rows of a list repeat the same control names, so a search has to start from one row and
  // not from the whole window.
  DuiLib::CControlUI* In(DuiLib::CControlUI* row, const wchar_t* name) {
    return Manager().FindSubControlByName(row, name);
  }
  // Until the service has had that many requests of each list, the window has their answers and the loading
  // layer is gone.
  bool WaitForBothAnswers(size_t logRequests, size_t likeRequests = 0) {
    // Zero stands for "as many as the log requests", so the method cannot wait for no like
    // requests at all.
    if (likeRequests == 0) likeRequests = logRequests;
    return PumpUntil([&] {
      // The counts run over the whole test and must match exactly. A second opening therefore
      // waits for 2, and one request too many makes the wait fail.
      return m_cloud.RequestsTo(VersionLogModule::kVersionLogPath).size() == logRequests &&
             m_cloud.RequestsTo(VersionLogModule::kLikesPath).size() == likeRequests &&
             !m_log->IsAwaitingAnswers() && !Control(L"layoutLoading")->IsVisible();
    });
  }
  static LRESULT Deliver(WPARAM wParam, LPARAM lParam) {
    return CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam);
  }

  cloudsim::CloudServer m_cloud;
  // Both module references are initialised from m_cloud, so it has to stay declared before them.
  VersionLogModule& m_service = m_cloud.AddModule<VersionLogModule>();
  cloudsim::FeedbackModule& m_suggestions = m_cloud.AddModule<cloudsim::FeedbackModule>();
  cloudsim::CReplyWindow m_replies{&Deliver};
  CEventBusFrame m_frame;
  CUpdateLogUI* m_log = nullptr;
};

TEST_F(UpdateLogTest, TheFirstOpeningWaitsForBothAnswersAndTheNextShowsTheCacheAndAsksFromItsNewestCode) {
  Open();
  // Nothing has been pumped since the opening, so no answer can have arrived and the loading layer
  // must still show.
  EXPECT_TRUE(Control(L"layoutLoading")->IsVisible());
  EXPECT_FALSE(Control(L"layoutUpdateLog")->IsVisible());
  ASSERT_TRUE(WaitForBothAnswers(1));
  EXPECT_TRUE(Control(L"layoutUpdateLog")->IsVisible());
  EXPECT_FALSE(Control(L"layoutLoadingFail")->IsVisible());
  const std::string first = m_cloud.RequestsTo(VersionLogModule::kVersionLogPath).front().target;
  // The nine characters compared are the end of the request: with nothing cached, the version to
  // ask from is empty.
  EXPECT_EQ(first.substr(first.size() - 9), "&version=") << first;

  // A margin, then 2017 with 2.3.1.12, then 2016 with 2.2.0.5 and 2.1.0.1; 2.4.0.1 is newer than the program.
  DuiLib::CContainerUI* log = List(L"layoutLogList");
  ASSERT_EQ(log->GetCount(), 6);
  EXPECT_EQ(Text(In(log->GetItemAt(1), L"lblYear")->GetText()), L"2017");
  EXPECT_TRUE(In(log->GetItemAt(1), L"ctrLineTop")->IsVisible())
      << "the newest entry is not shown, so the first header keeps its line";
  EXPECT_EQ(Text(In(log->GetItemAt(2), L"lblVersonTitle")->GetText()), L"Version 2.3.1.12");
  EXPECT_EQ(Text(In(log->GetItemAt(4), L"lblDate")->GetText()), L"12-20");
  EXPECT_EQ(Text(In(log->GetItemAt(2), L"ctrDot")->GetBkImage()), L"") << "no shown entry is the newest";
  EXPECT_EQ(List(L"layoutPraise")->GetCount(), 2);
  Close();

  Open();
  EXPECT_TRUE(Control(L"layoutUpdateLog")->IsVisible()) << "the cache is shown at once";
  EXPECT_FALSE(Control(L"layoutLoading")->IsVisible());
  ASSERT_TRUE(WaitForBothAnswers(2));
  const std::string second = m_cloud.RequestsTo(VersionLogModule::kVersionLogPath).back().target;
  EXPECT_NE(second.find("build=final&version=2.4.0.1"), std::string::npos) << second;
  EXPECT_EQ(m_log->Cache().Items().size(), 4u) << "the repeated newest note is kept once";
  EXPECT_EQ(List(L"layoutLogList")->GetCount(), 6);
}

TEST_F(UpdateLogTest, AFailedAnswerShowsTheFailureLayerOnlyWhenNothingWasCached) {
  // Only the log request fails; the like counts still reach the server. One failed answer is
  // enough for the failure layer while nothing is cached.
  PointUpdatesAt(kNobodyThere);
  Open();
  ASSERT_TRUE(PumpUntil([&] { return Control(L"layoutLoadingFail")->IsVisible(); }));
  EXPECT_FALSE(Control(L"layoutUpdateLog")->IsVisible());
  EXPECT_FALSE(Control(L"layoutLoading")->IsVisible());
  // The failure once kept a spinner turning beside its text, as if the log were still on its way.
  EXPECT_FALSE(static_cast<CGifAnimUI*>(Control(L"gifLoadingFail"))->IsPlaying()) << "a spinner beside the failure";
  PointUpdatesAt(Cloud());
  Click(L"btnRefresh");
  EXPECT_TRUE(Control(L"layoutLoading")->IsVisible());
  EXPECT_FALSE(Control(L"layoutLoadingFail")->IsVisible());
  // The first log request reached nobody, so the server has seen one log request but two for the
  // likes.
  ASSERT_TRUE(WaitForBothAnswers(1, 2));
  EXPECT_TRUE(Control(L"layoutUpdateLog")->IsVisible());
  EXPECT_FALSE(Control(L"layoutLoadingFail")->IsVisible());
  Close();

  // Now the log is cached and the like counts fail instead. The server's like count stays at 2
  // while the log's rises to 2.
  GetAppSettings()->WriteString(setting::kStatisticsHost, kNobodyThere);
  Open();
  ASSERT_TRUE(WaitForBothAnswers(2, 2)) << "the like counts go to nobody";
  EXPECT_TRUE(Control(L"layoutUpdateLog")->IsVisible()) << "the cached view stays";
  EXPECT_FALSE(Control(L"layoutLoadingFail")->IsVisible());
  EXPECT_EQ(List(L"layoutLogList")->GetCount(), 6);
}

TEST_F(UpdateLogTest, ALikeGoesOutOnceADayWithTheFirstAdaptersAddressAndALongTextGetsATip) {
  Open();
  ASSERT_TRUE(WaitForBothAnswers(1));
  DuiLib::CContainerUI* likes = List(L"layoutPraise");
  ASSERT_EQ(likes->GetCount(), 2);
  EXPECT_EQ(Text(In(likes->GetItemAt(0), L"lblText")->GetToolTip()), L"");
  // The tip repeats the row's number before the text, so the second row's begins with "2.".
  EXPECT_EQ(Text(In(likes->GetItemAt(1), L"lblText")->GetToolTip()), L"2." + std::wstring(200, L'W'));
  auto* heart = static_cast<DuiLib::CButtonUI*>(In(likes->GetItemAt(0), L"btnPraise"));
  EXPECT_EQ(Text(heart->GetNormalImage()), L"UpdateLog\\unpraise.png");
  Manager().SendNotify(heart, L"click");
  // The second click on the same day must change nothing: the count goes from 3 to 4 and not to 5,
  // and one like reaches the service.
  Manager().SendNotify(heart, L"click");
  EXPECT_EQ(Text(heart->GetNormalImage()), L"UpdateLog\\praise.png");
  EXPECT_EQ(Text(In(likes->GetItemAt(0), L"lblNum")->GetText()), L"4");
  ASSERT_TRUE(PumpUntil([&] { return m_service.Likes().size() == 1; }));
  std::vector<AdapterEntry> adapters;
  GetPhysicalMacAddresses(adapters);
  // The address depends on the machine, so the expected one is read from the same adapter list. A
  // machine without adapters sends an empty text.
  EXPECT_EQ(m_service.Likes().front(), std::make_pair(7, adapters.empty() ? std::string() : adapters.front().second));
  Close();

  Open();
  ASSERT_TRUE(WaitForBothAnswers(2));
  // Closing the window took its rows with it, so the list and the button are looked up afresh.
  likes = List(L"layoutPraise");
  heart = static_cast<DuiLib::CButtonUI*>(In(likes->GetItemAt(0), L"btnPraise"));
  EXPECT_EQ(Text(heart->GetNormalImage()), L"UpdateLog\\praise.png") << "liked today, also after reopening";
  EXPECT_EQ(Text(In(likes->GetItemAt(0), L"lblNum")->GetText()), L"4") << "the service's count";
  Manager().SendNotify(heart, L"click");
  // Like takes the row's index, so 1 is the second item, with id 9. Its arrival as the second like
  // also shows that the click just before, on the item already liked, sent nothing.
  m_log->Like(1);
  ASSERT_TRUE(PumpUntil([&] { return m_service.Likes().size() == 2; }));
  EXPECT_EQ(m_service.Likes().back().first, 9);
}

// Builds on the log's fixture for the server, hosts and replies but opens no log, so m_log stays
// null and the base TearDown closes nothing.
class SuggestionBoxTest : public UpdateLogTest {
 protected:
  void SetUp() override {
    UpdateLogTest::SetUp();
    m_box = new CIWantMoreUI;
    m_window = m_box->Create(m_frame.Window(), L"SuggestWindow", 0, 0, 0, 0, 0, 0);
    ASSERT_NE(m_window, nullptr);
  }
  void TearDown() override {
    if (IsWindow(m_window)) DestroyWindow(m_window);
    // The box was made with new and is given back through this call, not by delete. It is called
    // even when the window has already closed, so the tests may still ask the box about its state
    // after that.
    m_box->ReleaseWhenIdle();
    UpdateLogTest::TearDown();
  }
  DuiLib::CControlUI* Box(const wchar_t* name) { return m_box->GetPaintManager().FindControl(name); }
  // Sends the text change itself, so the button's state follows the new text whether or not
  // SetText reports it.
  void Type(const std::wstring& text) {
    Box(L"editContent")->SetText(text.c_str());
    m_box->GetPaintManager().SendNotify(Box(L"editContent"), L"textchanged");
  }

  CIWantMoreUI* m_box = nullptr;
  HWND m_window = nullptr;
};

TEST_F(SuggestionBoxTest, ABlankWishSendsNothingAndAWordIsSentTrimmedAndCodedOnce) {
  EXPECT_FALSE(Box(L"btnSubmit")->IsEnabled()) << "nothing written yet";
  // The button looks only at whether there is any text, so spaces and a line break enable it. That
  // the wish is blank is found on submitting, and nothing is sent.
  Type(L"   \r  ");
  EXPECT_TRUE(Box(L"btnSubmit")->IsEnabled());
  m_box->SubmitSuggestion();
  EXPECT_FALSE(m_box->IsSending());
  Type(L"");
  EXPECT_FALSE(Box(L"btnSubmit")->IsEnabled());
  EXPECT_EQ(Text(static_cast<DuiLib::CButtonUI*>(Box(L"btnSubmit"))->GetNormalImage()), L"");
  Type(L"  50% & more pens  ");
  m_box->SubmitSuggestion();
  m_box->SubmitSuggestion();  // a second click while it runs sends nothing
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(m_window); })) << "a sent wish closes the box";
  ASSERT_EQ(m_suggestions.Suggestions().size(), 1u);
  const Json::Value wish = m_suggestions.Suggestions().front();
  EXPECT_EQ(wish["text"], "50% & more pens") << "coded in the document, and once more in the body";
  EXPECT_EQ(wish["user"], "0");
  // The version comes from the Version.dat that the base fixture wrote.
  EXPECT_EQ(wish["ver"], "2.3.1.12");
  EXPECT_EQ(m_cloud.RequestsTo(cloudsim::FeedbackModule::kSuggestionPath).size(), 1u);
}

TEST_F(SuggestionBoxTest, AFailedPostKeepsTheBoxAndItsTextForAnotherTry) {
  GetAppSettings()->WriteString(setting::kFeedbackHost, kNobodyThere);
  Type(L"pens");
  m_box->SubmitSuggestion();
  // The wait is for the end of the sending and not for the window, which must stay open after a
  // failure.
  ASSERT_TRUE(PumpUntil([&] { return !m_box->IsSending(); }));
  EXPECT_TRUE(IsWindow(m_window));
  EXPECT_EQ(Text(Box(L"editContent")->GetText()), L"pens");
  // The host is read again for each submission, so the same box reaches the server on its second
  // try.
  GetAppSettings()->WriteString(setting::kFeedbackHost, Cloud());
  m_box->SubmitSuggestion();
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(m_window); }));
  // Only the second try arrived, so the service holds one wish.
  EXPECT_EQ(m_suggestions.Suggestions().size(), 1u);
}

}  // namespace
}  // namespace orva::test
