// The frame's own window messages, posted or sent to a real frame: the event
// bus's posted record, the update window's size text, the update tip held
// back while minimised, the upload check, the restore that goes to the
// desktop tool, F5 with the left button held, the office module check, the
// open-purpose word, the display change and the numbers outside processes
// may post.
#include <gtest/gtest.h>

#include "app/frame/routing/frame_window_messages.h"
#include "app/services/auxiliary_windows.h"
#include "app/services/host_mode_word.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/events/http_delegate.h"
#include "core/stream/byte_stream.h"
#include "platform/win/message_filter.h"
#include "platform/win/pointer_input.h"
#include "tests/app/frame/recording_float_windows.h"
#include "tests/app/frame/routing/routing_fixture.h"
#include "tests/support/event_catcher.h"
#include "tests/support/recording_window_message_services.h"

namespace orva::test {
namespace {

// What a display posts for the left button at a point of the window.
void PointAt(HWND window, orva::win::EPointerEvent kind, POINT inWindow) {
  // The pointer message carries screen coordinates, so the window's corner is added to the point:
  // with the window at (100, 80), the point {200, 200} is packed as (300, 280).
  RECT rect{};
  ::GetWindowRect(window, &rect);
  ::PostMessage(window, orva::win::WM_ORVA_POINTER, kind,
                orva::win::PackScreenPoint(POINT{rect.left + inWindow.x, rect.top + inWindow.y}));
  // The pointer message is only posted, so it is served here and the caller can check its effect
  // as soon as this returns.
  PumpWindowMessages();
}

class FrameWindowMessagesTest : public RoutingTest {
 protected:
  void SetUp() override {
    // Installed before the base set-up makes the frame, so the slot is already filled with the
    // recorder while the frame is being created.
    UpdateTipDialogSlot::Install(&tip);
    RoutingTest::SetUp();
  }
  void TearDown() override {
    // The reverse of the set-up: the frame goes first while the tip is still installed, and the
    // slot is emptied before the tip dies with the fixture.
    RoutingTest::TearDown();
    UpdateTipDialogSlot::Install(nullptr);
    // One test leaves the host mode at 2, and the mode is not part of the fixture, so it is put
    // back here for the tests that follow.
    SetHostMode(0);
  }
  void Minimise() {
    ::ShowWindow(frameWindow, SW_MINIMIZE);
    PumpWindowMessages();
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_TRUE(::IsIconic(frameWindow));
  }
  void Restore() {
    ::ShowWindow(frameWindow, SW_RESTORE);
    PumpWindowMessages();
  }
  // Compares the whole recorded text, so a call recorded with arguments is not found by its bare
  // name: "ShowUploadDetails" would not match "ShowUploadDetails(4,a.pptx;b.pptx)".
  bool Saw(const std::string& call) const {
    return std::find(windows.calls.begin(), windows.calls.end(), call) != windows.calls.end();
  }

  CRecordingWindowMessageServices windows;
  TRecordingFloatWindow<IFloatWindow> tip;
};

TEST_F(FrameWindowMessagesTest, APostedEventShorterThanItsFourValuesDispatchesZerosForTheRest) {
  constexpr int32_t kEvent = 77001;
  CEventCatcher catcher(kEvent);
  // Room for the id and the first argument only.
  auto record = std::make_unique<CByteStream>(12);
  record->WriteInt(kEvent);
  record->WritePointer(reinterpret_cast<const void*>(intptr_t{42}));
  // The bus takes the record over and the message carries just its address, so the test neither
  // frees the record nor touches it after the post.
  CByteStream* held = CEventBus::GetInstance()->HoldPosted(std::move(record));
  ::PostMessage(frameWindow, kPostedEventMessage, reinterpret_cast<WPARAM>(held), 1);
  // The result of the wait is not looked at, because a timeout leaves the catcher empty and the
  // size assertion below reports it.
  PumpMessagesUntil([&] { return !catcher.seen.empty(); });
  ASSERT_EQ(catcher.seen.size(), 1u);
  EXPECT_EQ(catcher.seen[0].first, 42);
  EXPECT_EQ(catcher.seen[0].second, 0);
  EXPECT_EQ(catcher.seen[0].third, 0);
}

TEST_F(FrameWindowMessagesTest, TheUpdateWindowShowsItsSizeInTheLargestUnitReached) {
  // The rows sit on both sides of a unit's edge: 1023 stays in whole bytes, while 1024 moves on to
  // KB with two decimals. The last row needs more than 32 bits; cut down to them, 5368709120 would
  // become 1073741824 and read "1.00 GB".
  const struct {
    uint64_t bytes;
    const wchar_t* text;
  } cases[] = {{0, L"0 B"},
               {1023, L"1023 B"},
               {1024, L"1.00 KB"},
               {1536, L"1.50 KB"},
               {1048576, L"1.00 MB"},
               {1073741824, L"1.00 GB"},
               {5368709120ull, L"5.00 GB"}};
  for (const auto& sizeCase : cases) {
    frame->m_nUpdateBytes = sizeCase.bytes;
    frame->m_strUpdateVersion = L"2.1";
    // Sent, not posted, so the texts handed to the update window can be read as soon as the call
    // returns.
    EXPECT_EQ(::SendMessage(frameWindow, 2026, 1, 0), 1);
    EXPECT_EQ(windows.texts.size, sizeCase.text) << sizeCase.bytes;
    EXPECT_EQ(windows.texts.version, L"2.1");
  }
  // A negative count does not reach the first unit edge at 1024, so it stays in bytes and keeps
  // its sign.
  EXPECT_EQ(CFrameWindowMessages::UpdateSizeText(-5), L"-5 B");
}

TEST_F(FrameWindowMessagesTest, TheUpdateWindowChecksUnlessACheckIsDoneAndCountsDownOnlyWhenAsked) {
  // The frame may already have checked for an update while starting, so the test measures the
  // increase and not the total.
  const int checksBefore = services->log.Count("Update.CheckForUpdate");
  frame->m_nUpdateState = 2;
  ::SendMessage(frameWindow, 2026, 3, 0);
  EXPECT_TRUE(Saw("CreateUpdateWindow"));
  EXPECT_TRUE(Saw("StartUpdateCountdown"));
  EXPECT_TRUE(Saw("ShowUpdateWindow"));
  EXPECT_EQ(services->log.Count("Update.CheckForUpdate"), checksBefore + 1);
  windows.calls.clear();
  // In these three states the message must not start another check. It is sent with 2 this time,
  // where 3 above started the countdown, so both the check count and the countdown have to stay
  // still.
  for (int state : {1, 8, 12}) {
    frame->m_nUpdateState = state;
    ::SendMessage(frameWindow, 2026, 2, 0);
  }
  EXPECT_EQ(services->log.Count("Update.CheckForUpdate"), checksBefore + 1);
  EXPECT_FALSE(Saw("CreateUpdateWindow"));
  EXPECT_FALSE(Saw("StartUpdateCountdown"));
}

TEST_F(FrameWindowMessagesTest, TheUpdateTipWaitsWhileTheFrameIsMinimisedAndShowsOnTheRestore) {
  Minimise();
  // The answer is 1 although nothing is shown yet, so a sender cannot tell from it whether the tip
  // is on screen.
  EXPECT_EQ(::SendMessage(frameWindow, 1825, 0, 0), 1);
  EXPECT_FALSE(tip.Visible());
  Restore();
  ASSERT_TRUE(PumpMessagesUntil([&] { return tip.Visible(); }));
  RECT frameRect{};
  ::GetWindowRect(frameWindow, &frameRect);
  // The tip hangs 5 to the right of and 50 below the frame's corner. For a frame at (100, 100) it
  // covers left 105, top 150, right 445, bottom 296.
  const RECT shown = tip.Rect();
  EXPECT_EQ(shown.left, frameRect.left + 5);
  EXPECT_EQ(shown.top, frameRect.top + 50);
  EXPECT_EQ(shown.right - shown.left, 340);
  EXPECT_EQ(shown.bottom - shown.top, 146);
}

TEST_F(FrameWindowMessagesTest, AnUploadCheckOpensTheCheckWindowOverATopmostFrameElseTheDetails) {
  const std::vector<std::wstring> none;
  const std::vector<std::wstring> files{L"a.pptx", L"b.pptx"};
  // Each post hands over a copy of its own, which the handlers free.
  const auto post = [&](WPARAM origin, const std::vector<std::wstring>& list) {
    ::PostMessage(frameWindow, 1342, origin, reinterpret_cast<LPARAM>(new std::vector<std::wstring>(list)));
    PumpWindowMessages();
  };
  // An empty list opens neither window, and the recorder must still be empty for the exact
  // comparison that follows.
  post(1, none);
  EXPECT_TRUE(windows.calls.empty());
  ::SetWindowPos(frameWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  post(1, files);
  EXPECT_EQ(windows.calls, std::vector<std::string>{"ShowCheckUploadWindow(a.pptx;b.pptx)"});
  ::SetWindowPos(frameWindow, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  windows.calls.clear();
  post(1, files);
  post(2, files);
  // With the frame no longer topmost, the origin in wParam picks the first argument of the
  // details: origin 1 gives 4 and origin 2 gives 5. The list is passed on unchanged.
  EXPECT_EQ(windows.calls,
            (std::vector<std::string>{"ShowUploadDetails(4,a.pptx;b.pptx)", "ShowUploadDetails(5,a.pptx;b.pptx)"}));
}

TEST_F(FrameWindowMessagesTest, ARestoreGoesToTheDesktopToolWhenItIsOpen) {
  Minimise();
  windows.desktopInstrument = true;
  ::SendMessage(frameWindow, WM_SYSCOMMAND, SC_RESTORE, 0);
  PumpWindowMessages();
  // With the desktop tool open the restore is handed over and the frame itself stays minimised.
  // The same command is sent again below with just the flag changed, which shows that the tool
  // decides.
  EXPECT_TRUE(::IsIconic(frameWindow));
  EXPECT_TRUE(Saw("SetDesktopInstrumentPlayMode"));
  windows.desktopInstrument = false;
  ::SendMessage(frameWindow, WM_SYSCOMMAND, SC_RESTORE, 0);
  PumpWindowMessages();
  EXPECT_FALSE(::IsIconic(frameWindow));
}

TEST_F(FrameWindowMessagesTest, MinimisingHidesTheUpdateWindowUntilTheNextSize) {
  ::SendMessage(frameWindow, 2026, 1, 0);
  ::SendMessage(frameWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  PumpWindowMessages();
  EXPECT_TRUE(::IsIconic(frameWindow));
  EXPECT_TRUE(Saw("HideUpdateWindow"));
  // The flag is what remembers that the update window has to come back; this test stops at the
  // flag and does not restore the frame.
  EXPECT_TRUE(frame->m_bUpdateWndOnNextSize);
}

TEST_F(FrameWindowMessagesTest, F5StartsTheShowOnlyWithTheHostReadyAndTheLeftButtonUp) {
  // The key message is built by hand and given straight to PreTranslateMessage, so the test
  // depends on neither keyboard focus nor the message queue.
  MSG key{};
  key.hwnd = frameWindow;
  key.message = WM_KEYDOWN;
  key.wParam = 0x74;  // F5
  control.hostReady = true;
  PointAt(frameWindow, orva::win::kPointerLeftDown, POINT{200, 200});
  // All three attempts return false, with or without a started show, so only the recorded commands
  // tell them apart.
  EXPECT_FALSE(frame->PreTranslateMessage(&key));
  EXPECT_TRUE(control.calls.empty());
  PointAt(frameWindow, orva::win::kPointerLeftUp, POINT{200, 200});
  EXPECT_FALSE(frame->PreTranslateMessage(&key));
  EXPECT_EQ(control.calls, std::vector<std::string>{"Play"});
  control.hostReady = false;
  EXPECT_FALSE(frame->PreTranslateMessage(&key));
  // The count is still the one Play from the second attempt: with the button up but the host not
  // ready, F5 adds nothing.
  EXPECT_EQ(control.calls.size(), 1u);
}

TEST_F(FrameWindowMessagesTest, TheOfficeModuleIsLookedUpOnlyOutsideThePresentationHost) {
  SetHostMode(0);
  // Drops whatever was queued while the frame started, so that only a lookup caused by this
  // message can fill the list.
  services->modules.queued.clear();
  EXPECT_EQ(::SendMessage(frameWindow, 10136, 0, 0), 1);
  EXPECT_TRUE(services->modules.queued.empty());
  SetHostMode(2);
  EXPECT_EQ(::SendMessage(frameWindow, 10136, 0, 0), 1);
  EXPECT_EQ(services->modules.queued, std::vector<std::wstring>{L"RedErezad"});
}

TEST_F(FrameWindowMessagesTest, TheOpenPurposeWordTakesOnlyOneAndZero) {
  // The value 1 is translated to purpose 4 and 0 stays 0. Another value such as 7 sets nothing,
  // yet the message is still answered with 1.
  const struct {
    WPARAM value;
    std::vector<std::string> calls;
  } cases[] = {{1, {"SetOpenPurpose(4)"}}, {0, {"SetOpenPurpose(0)"}}, {7, {}}};
  for (const auto& purposeCase : cases) {
    windows.calls.clear();
    EXPECT_EQ(::SendMessage(frameWindow, 6025, purposeCase.value, 0), 1);
    EXPECT_EQ(windows.calls, purposeCase.calls) << purposeCase.value;
  }
  EXPECT_EQ(::SendMessage(frameWindow, 10135, 0, 0), 0);
}

TEST_F(FrameWindowMessagesTest, ADisplayChangeIsRaisedAsAnEventWithDepthAndResolution) {
  CEventCatcher catcher(event_id::kDisplayChanged);
  ::SendMessage(frameWindow, WM_DISPLAYCHANGE, 24, MAKELPARAM(1920, 1080));
  // No pumping is needed before this check, because the event is raised while the sent message is
  // being handled.
  ASSERT_EQ(catcher.seen.size(), 1u);
  EXPECT_EQ(catcher.seen[0].first, 24);
  // The resolution arrives packed as Windows sent it, width in the low word and height in the high
  // word: 1080 * 65536 + 1920 = 70780800.
  EXPECT_EQ(catcher.seen[0].second, MAKELPARAM(1920, 1080));
}

TEST_F(FrameWindowMessagesTest, OutsideProcessesMayPostOnlyTheNumbersWithoutPointers) {
  EXPECT_EQ(CFrameWindowMessages::OutsideMessages(), (std::vector<UINT>{4054, 6025, 10135}));
  const auto& filter = orva::win::CCrossProcessFilter::Instance();
  for (UINT number : {4054u, 6025u, 10135u}) EXPECT_TRUE(filter.Admits(number)) << number;
  // Several of these carry addresses, such as the file list of 1342 and the delegate lists of
  // 10025. An address from another process means nothing in this one, so a new message with a
  // pointer belongs in this row and not in the admitted one.
  for (UINT number : {1342u, 1344u, 9025u, 9026u, 10025u, 10028u}) EXPECT_FALSE(filter.Admits(number)) << number;
}

struct SReplyTarget {
  bool OnReply(void* argument) {
    arguments.push_back(argument);
    return answer;
  }
  // Forwards to OnReply so that both kinds of delegate record into one list and share one answer.
  bool OnCall(SEventRecord* record) { return OnReply(record); }
  std::vector<void*> arguments;
  bool answer = true;
};

TEST_F(FrameWindowMessagesTest, SentDelegateListsRunOnTheFrameAndAnswerWhetherEveryDelegateAgreed) {
  SReplyTarget target;
  CHttpDelegateList uploads;
  uploads.Add(MakeHttpDelegate(&target, &SReplyTarget::OnReply));
  CEventDelegateList calls;
  calls.Add(MakeEventDelegate(&target, &SReplyTarget::OnCall));
  // Only the address of this integer matters: the target stores the pointer and compares it later,
  // without reading through it.
  int record = 0;
  const auto argument = reinterpret_cast<LPARAM>(&record);
  EXPECT_EQ(::SendMessage(frameWindow, 10026, reinterpret_cast<WPARAM>(&uploads), argument), 1);
  EXPECT_EQ(::SendMessage(frameWindow, 8025, reinterpret_cast<WPARAM>(&calls), argument), 1);
  target.answer = false;
  EXPECT_EQ(::SendMessage(frameWindow, 8026, reinterpret_cast<WPARAM>(&calls), argument), 0);
  // Three entries, because the delegate that answered false did run; its answer changed the result
  // and not the call.
  EXPECT_EQ(target.arguments, (std::vector<void*>(3, &record)));
  // A missing list or argument runs nothing.
  for (UINT message : {10025u, 10026u, 8025u, 8026u}) {
    EXPECT_EQ(::SendMessage(frameWindow, message, 0, argument), 0) << message;
    // The event list is also sent to 10026, which takes a list of the other kind. That works here
    // because a zero argument must end the handling before the list is used.
    EXPECT_EQ(::SendMessage(frameWindow, message, reinterpret_cast<WPARAM>(&calls), 0), 0) << message;
  }
  EXPECT_EQ(target.arguments.size(), 3u);
}

// The manager hidden by losing the focus releases its caption button, unless the focus went on the press of a
// click on that button: then the click's release turns the toggle off and puts the manager away, where a
// released toggle would turn on again and show the manager once more.
TEST_F(FrameWindowMessagesTest, TheHiddenDownloadManagerReleasesItsCaptionButtonUnlessThatButtonIsBeingClicked) {
  CDUIButton* button = frame->m_pBtnDownload;
  ASSERT_NE(button, nullptr);
  RECT window{};
  ASSERT_TRUE(::GetWindowRect(frameWindow, &window));
  // The button's rectangle is relative to the window while the cursor is placed in screen
  // coordinates. With the window at left 100 and the button from 700 to 730, the middle is 100 +
  // 715 = 815.
  const POINT onButton{window.left + (button->rect.left + button->rect.right) / 2,
                       window.top + (button->rect.top + button->rect.bottom) / 2};
  const struct {
    POINT pointer;
    bool staysOn;
    const char* why;
  } cases[] = {
      {POINT{window.left + 2, window.bottom - 2}, false, "the next click would not show the manager again"},
      {onButton, true, "the click on the button would show the manager once more"},
  };
  for (const auto& place : cases) {
    ::SetCursorPos(place.pointer.x, place.pointer.y);
    // Both flags are set afresh for each row, since the first row is expected to clear them.
    button->checked = true;
    button->pressed = true;
    EXPECT_EQ(::SendMessage(frameWindow, 3024, 0, 0), 1);
    EXPECT_EQ(button->checked, place.staysOn) << place.why;
    EXPECT_EQ(button->pressed, place.staysOn) << place.why;
  }
}

}  // namespace
}  // namespace orva::test
