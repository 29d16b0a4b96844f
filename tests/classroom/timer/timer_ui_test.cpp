// The classroom timer from the shipped skins, on a tick and window timers the
// test steps, with the media control strings it sends recorded.
#include "classroom/timer/timer_ui.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/system/tick_source.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/resource_misses.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "remote/users/mobile_oper_state.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/window_pump.h"

namespace {

// Window timers on the test's clock: Advance fires each due timer as WM_TIMER,
// with the tick standing at the moment it falls due.
class CSteppedWindowTimers : public IWindowTimers {
 public:
  // Keeps a reference to the caller's tick instead of a clock of its own, so code that reads the
  // tick while handling a WM_TIMER sees the time Advance has reached.
  explicit CSteppedWindowTimers(DWORD& tick) : m_tick(tick) {}
  void Set(HWND window, UINT id, UINT elapse) override {
    // Setting a timer that is already running restarts it from now; without this the same window
    // and id would fire twice.
    Kill(window, id);
    m_timers.push_back({window, id, elapse, m_tick + elapse});
  }
  void Kill(HWND window, UINT id) override {
    std::erase_if(m_timers, [&](const STimer& t) { return t.window == window && t.id == id; });
  }
  bool IsSet(UINT id) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [id](const STimer& t) { return t.id == id; });
  }
  // With timers of 1000 ms and 1500 ms set at 0, Advance(3000) fires at 1000, 1500, 2000, 3000 and
  // 3000, then leaves the tick at 3000.
  void Advance(DWORD ms) {
    const DWORD target = m_tick + ms;
    for (;;) {
      // The search starts afresh on each round because a handler may set or kill timers. When two
      // are due together, min_element returns the one that stands earlier in the list.
      auto next = std::min_element(m_timers.begin(), m_timers.end(),
                                   [](const STimer& a, const STimer& b) { return a.due < b.due; });
      if (next == m_timers.end() || next->due > target) break;
      m_tick = next->due;
      // Moved on before the message goes out, so a handler that kills its own timer removes the
      // entry for good and nothing is written to it afterwards.
      next->due += next->elapse;
      // A copy, because the handler can change m_timers during SendMessage and leave the iterator
      // dangling.
      const STimer fired = *next;
      SendMessage(fired.window, WM_TIMER, fired.id, 0);
    }
    // The tick reaches the target even when no timer was due.
    m_tick = target;
  }

 private:
  struct STimer {
    HWND window;
    UINT id;
    UINT elapse;
    DWORD due;
  };
  DWORD& m_tick;
  std::vector<STimer> m_timers;
};

class TimerUITest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(orva::test::UseShippedResources());
    // Must come before Show, so that the window runs on the stepped timers from its start. The
    // sound callback captures the fixture, so TearDown has to take it out again.
    CTimerUI::SetDependencies({&m_timers, [this](const std::wstring& command) { m_sounds.push_back(command); }});
    ASSERT_EQ(Timer()->Show(), 1);
  }
  void TearDown() override {
    Timer()->Hide();
    // The window goes away while messages are pumped; waiting for that keeps the stepped timers in
    // place until it is gone.
    EXPECT_TRUE(orva::test::PumpMessagesUntil([] { return Timer()->GetHWND() == nullptr; }));
    CTimerUI::SetDependencies({});
    ProgramFolderTest::TearDown();
  }
  static CTimerUI* Timer() { return CTimerUI::GetInstance(); }
  static DuiLib::CControlUI* Find(const wchar_t* name) { return Timer()->GetPaintManager().FindControl(name); }
  static void Click(const wchar_t* name, int times = 1) {
    DuiLib::CControlUI* control = Find(name);
    ASSERT_NE(control, nullptr) << std::wstring(name).size();
    // Sends the click notification straight to the window's listeners, with no mouse input
    // involved.
    for (int i = 0; i < times; ++i) Timer()->GetPaintManager().SendNotify(control, L"click");
  }
  static void Select(const wchar_t* option) { static_cast<DuiLib::COptionUI*>(Find(option))->Selected(true); }
  // MM:SS as the small box shows it, then as the big box does.
  static std::wstring Shown(bool big = false) {
    std::wstring text;
    const wchar_t* small[] = {L"minutelabel", L"minute1label", L"Secondlabel", L"Second1label"};
    const wchar_t* large[] = {L"minuteBlabel", L"minute1Blabel", L"SecondBlabel", L"Second1Blabel"};
    for (int i = 0; i < 4; ++i) {
      text += Find(big ? large[i] : small[i])->GetText().Str();
      // The colon follows the second digit, so 0, 1, 2, 4 reads 01:24.
      if (i == 1) text += L":";
    }
    return text;
  }
  // A countdown length set in the setting panel with the step buttons.
  void SetCountdown(int minutes, int tensOfSeconds, int seconds) {
    Select(L"DownTime");
    // One click per unit, counted from a panel at zeros: 1, 3, 0 gives 01:30. The minutes go to
    // their ones digit.
    Click(L"addBtn2", minutes);
    Click(L"addBtn3", tensOfSeconds);
    Click(L"addBtn4", seconds);
    Click(L"finishBtn");
  }
  // The tests expect 8 once the timer shows, 9 after Begin, 10 after Suspend, and 11 after Stop or
  // while the alarm sounds.
  static int ToolState() { return CMobileOperState::GetInstance()->GetOperState(); }

  DWORD m_tick = 100000;
  // The program's tick and the stepped window timers share m_tick, so measured time and timer
  // messages cannot drift apart.
  orva::CScopedTickSource m_tickSource{[this] { return m_tick; }};
  CSteppedWindowTimers m_timers{m_tick};
  std::vector<std::wstring> m_sounds;
};

TEST_F(TimerUITest, CountingUpGoesOnPastTheHour) {
  EXPECT_EQ(ToolState(), 8);
  // SetUp has already shown the window, and that first call returned 1.
  EXPECT_EQ(Timer()->Show(), -1) << "already showing";
  Click(L"Beginbtn");
  EXPECT_EQ(ToolState(), 9);
  m_timers.Advance(3599 * 1000);
  EXPECT_EQ(Shown(), L"59:59");
  m_timers.Advance(1000);
  // 3600 seconds are expected as 00:01, straight after 59:59; 3601 give 00:02 and 3602 give 00:03.
  EXPECT_EQ(Shown(), L"00:01");
  m_timers.Advance(1000);
  EXPECT_EQ(Shown(), L"00:02");
  // The big box while counting: it shows the same digits, and the count goes on.
  Click(L"Bigerbtn");
  RECT window{};
  GetWindowRect(Timer()->GetHWND(), &window);
  EXPECT_EQ(window.right - window.left, 708);
  EXPECT_EQ(window.bottom - window.top, 438);
  EXPECT_TRUE(Find(L"BigTimerBox")->IsVisible());
  EXPECT_FALSE(Find(L"SmallTimerBox")->IsVisible());
  m_timers.Advance(1000);
  EXPECT_EQ(Shown(true), L"00:03");
  Click(L"SuspendBbtn");
  EXPECT_EQ(ToolState(), 10);
  Click(L"StopBbtn");
  EXPECT_EQ(ToolState(), 11);
  EXPECT_EQ(Shown(true), L"00:00");
}

TEST_F(TimerUITest, ACountdownBeepsItsLastSecondsAndSoundsTheAlarmOnce) {
  SetCountdown(0, 0, 3);
  EXPECT_EQ(Timer()->SetLength(), 3000);
  EXPECT_EQ(Shown(), L"00:03");
  Click(L"Beginbtn");
  const std::wstring beep = L"play sound from 0 to 1000";
  for (const wchar_t* digit : {L"2", L"1"}) {
    m_timers.Advance(1000);
    EXPECT_TRUE(Find(L"FiveSecondsLayout")->IsVisible());
    EXPECT_EQ(Find(L"FiveSecondslabel")->GetText().Str(), std::wstring(digit));
  }
  m_timers.Advance(1000);
  EXPECT_TRUE(Find(L"GifLayout")->IsVisible());
  // The run tick has to be gone by now, or it would go on firing beside the alarm tick.
  EXPECT_FALSE(m_timers.IsSet(CTimerUI::kRunTick));
  // The alarm lasts three alarm ticks, then the set length shows again.
  m_timers.Advance(2000);
  EXPECT_TRUE(Find(L"GifLayout")->IsVisible());
  EXPECT_EQ(ToolState(), 11);
  m_timers.Advance(1000);
  EXPECT_FALSE(Find(L"GifLayout")->IsVisible());
  EXPECT_FALSE(m_timers.IsSet(CTimerUI::kAlarmTick));
  EXPECT_EQ(Shown(), L"00:03");
  ASSERT_EQ(m_sounds.size(), 7u);
  // Searching backwards from position 0 can match at the very start alone, so this tests the
  // prefix. The folder between it and the Skins path is left unchecked.
  EXPECT_EQ(m_sounds[0].rfind(L"open \"", 0), 0u);
  EXPECT_NE(m_sounds[0].find(L"\\Skins\\ScreenTool\\Timer\\downclockMusic.wav\" alias sound type waveaudio"),
            std::wstring::npos);
  const std::vector<std::wstring> rest(m_sounds.begin() + 1, m_sounds.end());
  EXPECT_EQ(rest, (std::vector<std::wstring>{beep, beep, beep, L"stop sound", L"play sound from 5000 to 6000",
                                             L"close sound"}))
      << "the device is opened once a run and closed after the alarm";
}

TEST_F(TimerUITest, APausedCountdownGoesOnFromTheTimeShown) {
  SetCountdown(1, 3, 0);
  Click(L"Beginbtn");
  m_timers.Advance(6400);  // 01:23.6 left
  Click(L"Suspendbtn");
  // 90 s less 6.4 s leaves 83.6 s, shown as 84 s.
  EXPECT_EQ(Shown(), L"01:24");
  EXPECT_EQ(ToolState(), 10);
  // The tick moves on during the pause as well. If those five seconds counted, the display after
  // the resume would read 01:18 instead of 01:23.
  m_timers.Advance(5000);
  EXPECT_EQ(Shown(), L"01:24") << "paused";
  Click(L"Beginbtn");
  m_timers.Advance(1000);
  EXPECT_EQ(Shown(), L"01:23");
  Click(L"Stopbtn");
  EXPECT_EQ(Shown(), L"01:30") << "Stop returns to the set length";
}

TEST_F(TimerUITest, BeginAtZeroStartsNothing) {
  Select(L"DownTime");
  Click(L"finishBtn");
  Click(L"Beginbtn");
  // The state changes as for a real start, although no run tick is set.
  EXPECT_EQ(ToolState(), 9);
  EXPECT_FALSE(m_timers.IsSet(CTimerUI::kRunTick));
}

TEST_F(TimerUITest, ALateTickEndsAtZeroWithTheAlarm) {
  SetCountdown(0, 1, 0);
  Click(L"Beginbtn");
  // The tick is moved by hand because Advance would fire each tick on the way. The single message
  // below then finds 12.5 s gone from a countdown of 10 s, and the display must stop at zero.
  m_tick += 12500;  // the machine slept through the end
  SendMessage(Timer()->GetHWND(), WM_TIMER, CTimerUI::kRunTick, 0);
  EXPECT_EQ(Shown(), L"00:00");
  EXPECT_TRUE(Find(L"GifLayout")->IsVisible());
  EXPECT_TRUE(m_timers.IsSet(CTimerUI::kAlarmTick));
}

TEST_F(TimerUITest, TypedDigitsAreBoundedAndMoveTheFocusOn) {
  Select(L"DownTime");
  auto type = [](const wchar_t* edit, const wchar_t* text, WPARAM key) {
    DuiLib::CControlUI* control = Find(edit);
    Timer()->GetPaintManager().SetFocus(control);
    // Focus and text are in place before the key-up, which itself carries just the key and is
    // handled before SendMessage returns.
    control->SetText(text);
    SendMessage(Timer()->GetHWND(), WM_KEYUP, key, 0);
  };
  struct Case {
    const wchar_t* edit;
    const wchar_t* text;
    WPARAM key;
    int digit;
    int value;
    const wchar_t* nextText;  // what the next digit's edit shows first
    const wchar_t* focusAfter;
  };
  // The cases share one window and build on each other: the third needs the 7 that the second
  // typed.
  const Case cases[] = {
      {L"Mnedit3", L"8", '8', 2, 5, L"0", L"Mnedit4"},            // tens of seconds stop at 5
      {L"Mnedit2", L"7", VK_NUMPAD0 + 7, 1, 7, L"", L"Mnedit3"},  // the numeric pad types digits too
      {L"Mnedit", L"9", '9', 0, 5, nullptr, L"Mnedit"},           // the minutes show 7: the focus stays
      {L"Mnedit4", L"x", 'X', 3, 0, nullptr, L"Mnedit4"},         // not a number gives 0
  };
  const wchar_t* const edits[] = {L"Mnedit", L"Mnedit2", L"Mnedit3", L"Mnedit4"};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "digit " << c.digit);
    // A next digit showing 0 or nothing lets the focus move on. The last digit has no next edit,
    // so its nextText must be null to keep the index inside edits.
    if (c.nextText != nullptr) Find(edits[c.digit + 1])->SetText(c.nextText);
    type(c.edit, c.text, c.key);
    EXPECT_EQ(Timer()->CountdownDigits()[c.digit], c.value);
    EXPECT_EQ(Find(c.edit)->GetText().Str(), std::to_wstring(c.value));
    // The big box's edits carry a B after the second letter: Mnedit3 pairs with MnBedit3.
    EXPECT_EQ(Find(c.edit)->GetText(), Find(std::wstring(c.edit).insert(2, L"B").c_str())->GetText()) << "both boxes";
    EXPECT_EQ(Timer()->GetPaintManager().GetFocus(), Find(c.focusAfter));
  }
  // Arrows move between the digits.
  SendMessage(Timer()->GetHWND(), WM_KEYUP, VK_LEFT, 0);
  EXPECT_EQ(Timer()->GetPaintManager().GetFocus(), Find(L"Mnedit3"));
  SendMessage(Timer()->GetHWND(), WM_KEYUP, VK_RIGHT, 0);
  EXPECT_EQ(Timer()->GetPaintManager().GetFocus(), Find(L"Mnedit4"));
  // The big box's finish takes the small box's edits, which hold the same digits.
  Click(L"finishBBtn");
  // The digits 5, 7, 5, 0 stand for 57:50, which is 3,470,000 ms.
  EXPECT_EQ(Timer()->SetLength(), (5 * 600 + 7 * 60 + 5 * 10) * 1000);
}

TEST_F(TimerUITest, TheShowsEndHidesItThroughItsSlot) {
  InstallTimerUI();
  SetCountdown(0, 0, 2);
  Click(L"Beginbtn");
  // One of the two seconds has passed, so the countdown is still running with its sound device
  // open when the slot hides the window.
  m_timers.Advance(1000);
  ASSERT_FALSE(m_sounds.empty());
  TimerUISlot::Get().Hide();
  EXPECT_TRUE(orva::test::PumpMessagesUntil([] { return Timer()->GetHWND() == nullptr; }));
  EXPECT_FALSE(m_timers.IsSet(CTimerUI::kRunTick));
  EXPECT_EQ(m_sounds.back(), L"close sound");
  // Empties the slot that InstallTimerUI filled, so it does not carry over into later tests.
  TimerUISlot::Install(nullptr);
  // A new window starts from zeros.
  ASSERT_EQ(Timer()->Show(), 1);
  EXPECT_EQ(Timer()->SetLength(), 0);
}

TEST_F(TimerUITest, EveryLookFindsItsImagesAndTexts) {
  // Drops the misses noted so far, so the list at the end covers the looks painted below.
  DuiLib::CResourceMisses::Clear();
  auto paint = [] { Timer()->GetPaintManager().Paint(); };
  paint();
  Click(L"Beginbtn");
  paint();
  Select(L"DownTime");
  paint();
  SetCountdown(0, 0, 1);
  Click(L"Beginbtn");
  m_timers.Advance(1000);
  paint();  // the alarm
  Click(L"Bigerbtn");
  paint();
  Click(L"StopBbtn");
  Click(L"SetBbtn");
  paint();
  // Comparing with an empty list, rather than testing its size, makes a failure print the names
  // that were missed.
  EXPECT_EQ(DuiLib::CResourceMisses::List(), std::vector<std::wstring>{});
}

}  // namespace
