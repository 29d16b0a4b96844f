// The host's control results other than the save answers, posted to a real
// frame: each row is one result and what the frame then asked of the other
// windows, the phone and the host.
#include <gtest/gtest.h>

#include <cstring>

#include "app/shell/pavlet_app.h"
#include "platform/mfc/document.h"
#include "tests/app/frame/routing/save_fixture.h"

namespace orva::test {
namespace {

using Strings = std::vector<std::string>;

// Lists a row leaves out are empty and are compared all the same, so each row also states that
// nothing else was called.
struct SResultCase {
  const char* name;
  // The result's code comes first, then its values in stream order: {44, 4, "page four"} is result
  // 44 for page 4 with its text.
  std::vector<ResultField> fields;
  Strings routed{};
  Strings control{};
  Strings services{};  // the frame services' log
  bool toolBar = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// bytes of the struct.
void PrintTo(const SResultCase& row, std::ostream* out) { *out << row.name; }

// Floats go into the stream as their bits.
int Bits(float value) {
  int bits = 0;
  // Copying the bytes keeps the pattern, where a cast would round the value: 1.5f becomes
  // 1069547520, not 1.
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The phone gets the video times multiplied by ten, so 1.5 and 2.0 arrive as 15 and 20. The row
// with a count of 100000000 holds a single time, and reading must end with the stream rather than
// follow the count.
const SResultCase kCases[] = {
    {.name = "AShowPastItsLastSlideTakesAwayWhatItShowedOverTheSlides",
     .fields = {17, 1, 5},
     .routed = {"OcxQuestion.RecreateOnShowMonitor", "WebQuestion.Hide"},
     .services = {"Panovue.HidePlayer"}},
    {.name = "AnotherNextSlideChangesNothing", .fields = {17, 1, 3}},
    {.name = "TheVideoListGoesToThePhone",
     .fields = {31, 2, Bits(1.5f), Bits(2.0f)},
     .routed = {"Info.SetVideoList(15,20)"}},
    {.name = "AVideoListCountPastTheStreamReadsOnlyWhatItHolds",
     .fields = {31, 100000000, Bits(1.5f)},
     .routed = {"Info.SetVideoList(15)"}},
    {.name = "AnEmptyChangedVideoListIsNotSent", .fields = {45, 0}},
    {.name = "AChangedVideoListIsSent", .fields = {45, 1, Bits(3.0f)}, .routed = {"Info.UpdateVideoList(30)"}},
    {.name = "ThePageTextGoesToThePhone",
     .fields = {44, 4, std::wstring(L"page four")},
     .routed = {"Info.SetPageText(4,page four)"}},
    {.name = "TheAccountReadsItsResult", .fields = {32, 1}, .routed = {"CloudUser.ReadControlResult"}},
    {.name = "PageResultsGoToTheToolBarOnlyWhileItExists", .fields = {34, 1}},
    {.name = "PageResultsReachTheToolBar",
     .fields = {34, 1},
     .services = {"ScreenInstrument.OnPageResult"},
     .toolBar = true},
    {.name = "CodesPastTheTableDoNothing", .fields = {55, 1}},
};

class ControlResultTest : public SaveTest, public ::testing::WithParamInterface<SResultCase> {};

// The services' calls from `from` on, less what the frame does whenever the
// display moves or sizes it (that may arrive while a result is served).
Strings ResultCalls(const std::vector<std::string>& calls, size_t from) {
  Strings kept;
  for (size_t i = from; i < calls.size(); ++i) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and ignores what follows the name in the entry.
    if (calls[i].rfind("DownloadManager.Center", 0) == 0 || calls[i].rfind("NoviceGuide.StartTask", 0) == 0) continue;
    kept.push_back(calls[i]);
  }
  return kept;
}

TEST_P(ControlResultTest, ActsOnTheResult) {
  const SResultCase& row = GetParam();
  services->screenInstrument.exists = row.toolBar;
  // The services have already logged calls while the frame started, so only entries from this
  // index on belong to the result.
  const size_t before = services->log.calls.size();
  PostResult(row.fields);
  EXPECT_EQ(routed.calls, row.routed);
  EXPECT_EQ(control.calls, row.control);
  EXPECT_EQ(ResultCalls(services->log.calls, before), row.services);
}

// The row names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Results, ControlResultTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, AnOpenedPresentationBecomesTheOpenFileAndEndsThePendingOpen) {
  // The view's own start-up open has to be over first, or it could disturb the flags set below and
  // the list of routines.
  WaitForTheViewsStartupOpen();
  // The three flags start opposite to what is expected, so each expectation shows a change made by
  // the result.
  frame->m_bOpenPending = 1;
  frame->m_bPackTipArmed = false;
  frame->m_bSyncCourseWaiting = 1;
  PostResult({3, 1, 0, std::wstring(L"/lessons/deck.pptx")});
  EXPECT_EQ(dynamic_cast<CPavletApp*>(AfxGetApp())->GetOpenFilePath(), L"/lessons/deck.pptx");
  EXPECT_EQ(frame->m_bOpenPending, 0);
  EXPECT_TRUE(frame->m_bPackTipArmed);
  EXPECT_EQ(frame->m_bSyncCourseWaiting, 0);
  EXPECT_EQ(routines.calls, (Strings{"EnableCaptionButtons", "ActiveView(false)", "RequestAddSlideWindow",
                                     "HideStartupWindow"}));
}

TEST_F(SaveTest, ARefusedOpenKeepsTheOpenFileAndABoxSaysWhichFileAndWhy) {
  WaitForTheViewsStartupOpen();
  auto* app = dynamic_cast<CPavletApp*>(AfxGetApp());
  // A successful open comes first, so that there is an earlier file for the refusal to fall back
  // to.
  PostResult({3, 1, 0, std::wstring(L"/lessons/kept.pptx")});
  // Both the folder and the file name hold a space and Chinese characters; the box must name just
  // the last part, uncut at the space.
  const std::wstring refused = L"/lessons/课件 第一课/残缺 的课.odp";
  // Asking for the open already named the frame's document after the file asked for.
  frame->GetActiveDocument()->SetPathName(refused.c_str(), TRUE);
  boxes.Answer(L"msgboxbtn1");
  // The second field is 0 for a refused open, where the successful one above has 1, and a reason
  // follows the path.
  PostResult({3, 0, 0, refused, 123906});
  EXPECT_EQ(boxes.asked, std::vector<std::wstring>{L"残缺 的课.odp could not be opened: it is damaged."});
  EXPECT_EQ(app->GetOpenFilePath(), L"/lessons/kept.pptx");
  EXPECT_EQ(std::wstring(frame->GetActiveDocument()->GetPathName()), L"/lessons/kept.pptx");
  EXPECT_EQ(frame->m_bOpenPending, 0);
}

TEST_F(SaveTest, ANewPresentationNamesTheDocumentOnlyWhenTheHostMadeIt) {
  PostResult({0, 1, std::wstring(L"Presentation1")});
  EXPECT_EQ(std::wstring(frame->GetActiveDocument()->GetTitle()), L"Presentation1");
  EXPECT_EQ(frame->m_bFirstNewDocument, 0);
  // A different title is sent with the refusal, since repeating the first one would hide a wrong
  // renaming.
  PostResult({0, 0, std::wstring(L"Presentation2")});
  EXPECT_EQ(std::wstring(frame->GetActiveDocument()->GetTitle()), L"Presentation1");
}

TEST_F(SaveTest, AShowThatEndedOutsideTheProgramAsksWhetherToSaveInPlaceOrResendTheSlides) {
  boxes.Answer(L"msgboxbtn1");
  PostResult({37});
  // The first button saves, with the result's own code 37 as the last argument.
  EXPECT_EQ(control.calls, Strings{"SaveAndClose(,0,0,0,37)"});
  boxes.Answer(L"msgboxbtn2");
  PostResult({37});
  // The whole list is compared, so this also shows that the first answer sent the phone nothing.
  EXPECT_EQ(routed.calls, Strings{"Info.RequestSync"});
}

}  // namespace
}  // namespace orva::test
