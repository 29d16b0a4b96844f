// The animation engine driven pass by pass with a tick of the test's own:
// slides, end rules, replacement of a running animation and the one timer.
#include <gtest/gtest.h>

#include <vector>

#include "core/animation/action_manager.h"
#include "core/animation/pos_change_animation.h"
#include "core/system/tick_source.h"
#include "platform/mfc/win_app.h"
#include "platform/win/timer.h"
#include "platform/win/window.h"

namespace {

// Fixture for the tests that step the engine by hand. It supplies a window as the application's
// main window, which the engine needs for its timer, and a tick that moves only when a test moves
// it, so no result depends on real time.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEX windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"OrvaAnimationMain";
    RegisterClassEx(&windowClass);
    m_main = CreateWindowEx(0, L"OrvaAnimationMain", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    m_app.m_pMainWnd = CWnd::FromHandle(m_main);
  }
  void TearDown() override {
    // The application lets go of the window before it is destroyed, so nothing reached through it
    // finds a dead handle.
    m_app.m_pMainWnd = nullptr;
    DestroyWindow(m_main);
  }
  // One timer pass, 10 ms after the last.
  void Pass() {
    // Ten milliseconds is the smallest gap the engine accepts as a pass; with 9 it does nothing,
    // as a test below shows.
    m_tick += 10;
    // The timer procedure is called directly instead of pumping messages. The id is read anew at
    // each pass because it turns 0 when the last action ends.
    AnimationTimerProc(m_main, WM_TIMER, AnimationTimerId(), m_tick);
  }

  // The engine remembers its last pass for the whole process; each test starts well after it.
  static DWORD FreshTick() {
    // The first test starts at 1005000 and the next at 2005000. The longest run here is 130
    // passes, or 1300 ms, so a later test never begins before the last pass of an earlier one.
    static DWORD next = 5000;
    return next += 1000000;
  }
  // Declared before the tick source that reads it, so the value is set before the source is
  // installed and outlives it on destruction.
  DWORD m_tick = FreshTick();
  orva::CScopedTickSource m_ticks{[this] { return m_tick; }};
  CWinApp m_app;
  HWND m_main = nullptr;
};

// Makes a slide of 30 steps for a control named "panel". The slide is on the heap because the
// engine deletes it when it finishes or is stopped; a test may use the pointer only until then.
PosChangeAnimation* PanelSlide(const RECT& from, const RECT& to) {
  auto* slide = new PosChangeAnimation;
  slide->SetParams(from.left, from.top, from.right, from.bottom, to.left, to.top, to.right, to.bottom);
  slide->SetControlName(L"panel");
  TActionInterval& interval = slide->Interval();
  // Passes come 10 ms apart, so 40 makes one step in every fourth pass, and the whole slide takes
  // 30 * 4 = 120 passes.
  interval.interval = 40;
  interval.total = 30;
  return slide;
}

void ExpectRect(const RECT& actual, const RECT& expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

// An action that moves nothing and reports its own deletion. The counter belongs to the test and
// must outlive the action, since the destructor writes to it.
struct CDestructionCount : CAction {
  explicit CDestructionCount(int& count) : m_count(count) {}
  ~CDestructionCount() override { ++m_count; }
  const wchar_t* GetTypeName() const override { return L"Counted"; }
  void OnStep(IActionInterval*) override {}
  int& m_count;
};

TEST_F(AnimationTest, AFrameModeSlideMovesEveryFourthPassAndEndsExactlyAtItsEnd) {
  DuiLib::CControlUI panel;
  panel.SetName(L"panel");
  panel.SetFloat(true);
  const RECT start{0, 0, 100, 50};
  const RECT end{430, 0, 530, 50};
  ActionManager::GetInstance()->StartAnimation(&panel, PanelSlide(start, end));
  EXPECT_NE(AnimationTimerId(), 0u);

  std::vector<int> movingPasses;
  LONG lastLeft = panel.GetPos().left;
  // The slide needs 120 passes; the limit of 130 only keeps a slide that fails to end from looping
  // forever. The loop condition stops touching the slide itself, which is deleted when it ends.
  for (int pass = 1; pass <= 130 && ActionManager::CountFor(&panel) == 1; ++pass) {
    Pass();
    if (panel.GetPos().left != lastLeft) movingPasses.push_back(pass);
    lastLeft = panel.GetPos().left;
  }
  // Each step is 430 / 30 = 14.33 pixels, so truncation can't hide one: every step changes the
  // left edge, and 30 steps give 30 moves, in passes 4, 8 and so on up to 120.
  ASSERT_EQ(movingPasses.size(), 30u);
  for (size_t i = 0; i < movingPasses.size(); ++i) EXPECT_EQ(movingPasses[i], static_cast<int>(4 * (i + 1)));
  ExpectRect(panel.GetPos(), end);
  EXPECT_EQ(ActionManager::CountFor(&panel), 0u);  // finished and deleted itself
  EXPECT_EQ(AnimationTimerId(), 0u);
}

TEST_F(AnimationTest, APassSoonerThanTenMillisecondsAfterTheLastDoesNothing) {
  DuiLib::CControlUI panel;
  panel.SetName(L"panel");
  panel.SetFloat(true);
  PosChangeAnimation* slide = PanelSlide({0, 0, 10, 10}, {300, 0, 310, 10});
  // At 10 ms one accepted pass is one whole step, so a pass wrongly let through would show in the
  // counter at once.
  slide->Interval().interval = 10;
  ActionManager::GetInstance()->StartAnimation(&panel, slide);
  Pass();
  const uint32_t step = slide->Interval().current;
  m_tick += 9;
  AnimationTimerProc(m_main, WM_TIMER, AnimationTimerId(), m_tick);
  EXPECT_EQ(slide->Interval().current, step);
  // The slide is still running and refers to the panel, so it is stopped before the panel goes out
  // of scope.
  ActionManager::GetInstance()->StopAnimationsOf(&panel);
}

TEST_F(AnimationTest, InterpolationFollowsTheCurve) {
  std::unique_ptr<CurveObj> linear(CurveObj::CreateLinear());
  EXPECT_EQ(linear->GetName().Str(), L"curve.liner");
  CurveObj easeOut;
  // Step 15 of 30 gives the parameter 0.5. The middle point weighs 2 * 0.5 * 0.5 = 0.5 and the
  // last 0.25, so x = 0.25 and y = 0.5 + 0.25 = 0.75. The curve's x drives left and right, its y
  // drives top and bottom: left is 430 * 0.25 = 107.5, cut to 107, and top is 10 + 100 * 0.75 =
  // 85.
  easeOut.Points() = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}};
  // One point is no curve to follow, so the result is the start rectangle, the same as with no
  // curve at all.
  CurveObj onePoint;
  onePoint.Points() = {{1.f, 1.f}};
  const RECT start{0, 10, 100, 60};
  const RECT end{430, 110, 530, 160};
  struct Case {
    const CurveObj* curve;
    uint32_t step;
    int32_t total;
    RECT expected;
  } cases[] = {
      {linear.get(), 15, 30, {215, 60, 315, 110}},
      {linear.get(), 0, 30, start},
      {linear.get(), 30, 30, end},
      {linear.get(), 1, 3, {143, 43, 243, 93}},  // 143.33 and 43.33 truncated
      {&easeOut, 15, 30, {107, 85, 207, 135}},  // x = 0.25, y = 0.75 at half way
      {&onePoint, 15, 30, start},
      {nullptr, 15, 30, start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ExpectRect(InterpolateRect(c.curve, c.step, c.total, start, end), c.expected);
  }
}

// Steps a bare counter without manager, timer or control. Reaching an end finishes the run unless
// repeat is set. With autoReverse the direction then flips; without it the counter loops only if
// it runs the way the reverse flag says, and is done otherwise.
TEST_F(AnimationTest, EndRulesOfTheCounter) {
  struct Case {
    const char* what;
    bool repeat, autoReverse, reverse, frameMode, forward;
    uint32_t current;
    // Frame mode ignores this value: one call is one step at this interval. In time mode 50 ms are
    // five steps, so 8 becomes 13, past the total of 10, and the loop starts again at 0. Landing
    // exactly on 10 leaves the counter there for that call.
    DWORD elapsed;  // time mode: ms since the last step, at 10 ms a step
    uint32_t expectedCurrent;
    bool expectedDone, expectedForward;
  } cases[] = {
      {"end, no repeat", false, false, false, true, true, 9, 0, 10, true, true},
      {"end, bounce", true, true, false, true, true, 9, 0, 10, false, false},
      {"end, repeat reverse", true, false, true, true, true, 9, 0, 10, true, true},
      {"past the end, loop again", true, false, false, false, true, 8, 50, 0, false, true},
      {"end exactly, loop waits", true, false, false, true, true, 9, 0, 10, false, true},
      {"start, no repeat", false, false, false, true, false, 1, 0, 0, true, false},
      {"start, bounce", true, true, false, true, false, 1, 0, 0, false, true},
      {"start, repeat forward", true, false, false, true, false, 1, 0, 0, true, false},
      {"past the start, backward loop wraps (frames)", true, false, true, true, false, 0, 0, 10, false, false},
      {"past the start, backward loop wraps (time)", true, false, true, false, false, 0, 30, 8, false, false},
      {"reached the start, backward loop waits", true, false, true, true, false, 1, 0, 0, false, false},
      // A backward step larger than the counter stops at 0 instead of wrapping it.
      {"time, far past the start", false, false, false, false, false, 2, 50, 0, true, false},
      {"time, far past the start, backward loop", true, false, true, false, false, 2, 50, 8, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No action owns this interval; the stepping works on the counter's fields alone.
    TActionInterval interval(nullptr);
    interval.interval = 10;
    interval.total = 10;
    interval.repeat = c.repeat;
    interval.autoReverse = c.autoReverse;
    interval.reverse = c.reverse;
    interval.frameMode = c.frameMode;
    interval.forward = c.forward;
    interval.current = c.current;
    interval.lastTick = 1000;
    StepInterval(1000 + c.elapsed, &interval);
    EXPECT_EQ(interval.current, c.expectedCurrent);
    EXPECT_EQ(interval.done, c.expectedDone);
    EXPECT_EQ(interval.forward, c.expectedForward);
  }
}

TEST_F(AnimationTest, ABouncingIntervalNeverFinishes) {
  DuiLib::CControlUI panel;
  panel.SetName(L"panel");
  panel.SetFloat(true);
  PosChangeAnimation* bounce = PanelSlide({0, 0, 10, 10}, {100, 0, 110, 10});
  // This reference points into the slide and stays valid through the loop only because a bouncing
  // slide never finishes and so is never deleted.
  TActionInterval& interval = bounce->Interval();
  interval.interval = 10;
  interval.total = 5;
  interval.repeat = true;
  interval.autoReverse = true;
  ActionManager::GetInstance()->StartAnimation(&panel, bounce);
  bool sawStart = false, sawEnd = false;
  // One step in a pass and five steps each way let 100 passes reach both ends several times.
  for (int pass = 0; pass < 100; ++pass) {
    Pass();
    ASSERT_FALSE(interval.done);
    sawStart |= interval.current == 0;
    sawEnd |= interval.current == 5;
  }
  EXPECT_TRUE(sawStart && sawEnd);
  EXPECT_EQ(bounce->GetState(), kActionRunning);
  // Nothing else would end this slide, and the panel is about to go out of scope.
  ActionManager::GetInstance()->StopAnimationsOf(&panel);
}

TEST_F(AnimationTest, ASecondAnimationStopsTheFirstAtItsEndRectangle) {
  DuiLib::CControlUI panel;
  panel.SetName(L"panel");
  panel.SetFloat(true);
  ActionManager* manager = ActionManager::GetInstance();
  manager->StartAnimation(&panel, PanelSlide({0, 0, 100, 50}, {430, 0, 530, 50}));
  // Twenty passes are five steps of 30, so the left edge stands at 430 * 5 / 30 = 71, well between
  // the two ends.
  for (int pass = 0; pass < 20; ++pass) Pass();
  EXPECT_GT(panel.GetPos().left, 0);
  EXPECT_LT(panel.GetPos().left, 430);

  PosChangeAnimation* back = PanelSlide({430, 0, 530, 50}, {0, 0, 100, 50});
  // Starting the second slide stops and deletes the first, which jumps from 71 to its end at 430.
  // The second begins there too. Only one animation remains for the control.
  manager->StartAnimation(&panel, back);
  ExpectRect(panel.GetPos(), {430, 0, 530, 50});
  EXPECT_EQ(ActionManager::CountFor(&panel), 1u);
  // Four passes are the first step of the new slide, from 430 to about 415.
  for (int pass = 0; pass < 4; ++pass) Pass();
  EXPECT_LT(panel.GetPos().left, 430);  // the new one runs from its own start
  manager->StopAnimationsOf(&panel);
}

TEST_F(AnimationTest, APausedSlideKeepsItsPlaceAndResumesFromTheSameStep) {
  DuiLib::CControlUI panel;
  panel.SetName(L"panel");
  panel.SetFloat(true);
  PosChangeAnimation* slide = PanelSlide({0, 0, 100, 50}, {430, 0, 530, 50});
  ActionManager::GetInstance()->StartAnimation(&panel, slide);
  // Eight passes are two steps, the value the counter must still hold after the pause.
  for (int pass = 0; pass < 8; ++pass) Pass();
  slide->SetState(kActionPaused);
  const RECT held = panel.GetPos();
  // Unpaused, these twelve passes would have been three more steps.
  for (int pass = 0; pass < 12; ++pass) Pass();
  ExpectRect(panel.GetPos(), held);
  EXPECT_EQ(slide->Interval().current, 2u);
  // Starting a paused slide again keeps its counter: four passes later it is at 3, not at 1.
  slide->Start(&panel);
  for (int pass = 0; pass < 4; ++pass) Pass();
  EXPECT_EQ(slide->Interval().current, 3u);
  ActionManager::GetInstance()->StopAnimationsOf(&panel);
}

TEST_F(AnimationTest, AControlOfAnotherNameIsNeverMoved) {
  DuiLib::CControlUI other;
  other.SetName(L"list");
  other.SetFloat(true);
  other.SetPos({5, 5, 15, 15});
  PosChangeAnimation* slide = PanelSlide({0, 0, 100, 50}, {430, 0, 530, 50});
  // Two steps of four passes end the slide at pass 8, so the ten passes below cover its end as
  // well. Neither the steps nor the final rectangle may touch a control whose name differs from
  // the slide's.
  slide->Interval().total = 2;
  ActionManager::GetInstance()->StartAnimation(&other, slide);
  for (int pass = 0; pass < 10; ++pass) Pass();
  ExpectRect(other.GetPos(), {5, 5, 15, 15});
}

TEST_F(AnimationTest, APlainActionIsStoppedAndDeletedOnce) {
  DuiLib::CControlUI panel;
  int destroyed = 0;
  auto* action = new CDestructionCount(destroyed);
  action->Interval().interval = 10;
  action->Interval().total = 100;
  ActionManager* manager = ActionManager::GetInstance();
  manager->StartAnimation(&panel, action);
  Pass();
  manager->StopAnimationsOf(&panel);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(ActionManager::CountFor(&panel), 0u);
  EXPECT_EQ(AnimationTimerId(), 0u);
  // The action is already gone from the manager, so clearing everything must not delete it a
  // second time.
  manager->ClearAll();
  EXPECT_EQ(destroyed, 1);
}

TEST_F(AnimationTest, DeletingRunningActionsKillsTheTimerWithTheLast) {
  DuiLib::CControlUI first, second;
  int destroyed = 0;
  auto* a = new CDestructionCount(destroyed);
  auto* b = new CDestructionCount(destroyed);
  for (CAction* action : {static_cast<CAction*>(a), static_cast<CAction*>(b)}) {
    action->Interval().interval = 10;
    action->Interval().total = 100;
  }
  // Started directly, not through the manager, so the test keeps ownership and deletes both
  // actions itself.
  a->Start(&first);
  b->Start(&second);
  // Kept for the last check, because the engine reports 0 once the timer is gone.
  const UINT_PTR timer = AnimationTimerId();
  ASSERT_NE(timer, 0u);
  // Deleting a running action takes its interval out of the list, but the one timer is shared and
  // stays while the other action needs it.
  delete a;
  EXPECT_EQ(AnimationTimerId(), timer);
  Pass();  // the list no longer holds the deleted interval
  EXPECT_EQ(b->Interval().current, 1u);
  delete b;
  EXPECT_EQ(AnimationTimerId(), 0u);
  // A failing call proves that the window's timer itself was killed, not merely that the engine
  // forgot its id.
  EXPECT_FALSE(KillTimer(m_main, timer));
  EXPECT_EQ(destroyed, 2);
}

TEST_F(AnimationTest, WithoutAMainWindowNoTimerIsMade) {
  m_app.m_pMainWnd = nullptr;
  int destroyed = 0;
  {
    CDestructionCount action(destroyed);
    // The action lives on the stack, so the engine must not delete it; its destructor runs once,
    // at the end of the block.
    action.SetAutoDelete(false);
    action.Interval().interval = 10;
    action.Interval().total = 1;
    DuiLib::CControlUI control;
    action.Start(&control);
    EXPECT_EQ(AnimationTimerId(), 0u);
  }
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
