// Toasts stepped tick by tick: queue rules, fades, placement over the owner,
// switching off, and pushes from other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/controls/toast.h"
#include "tests/app/controls/controls_fixture.h"

namespace {

// The tests push texts to the one shared toast, step its timer by hand, and read back its state,
// queue and window. The states run from 0 for idle through 1 fading in and 2 held to 3 fading out,
// and a waiting text can take a held toast straight back to 1. The instance lives exactly as long
// as its window, so a test that destroys the window must fetch the instance again before using
// m_toast. Other tests push from a second thread or use the screen toast, which belongs to a
// target window.
class ToastTest : public orva::test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    m_toast = CToast::GetInstance();
    m_toast->CreateToastWindow();
    ASSERT_NE(m_toast->GetHWND(), nullptr);
  }
  // Existing is asked, and not m_toast, because a test may have destroyed the toast, which leaves
  // that pointer dangling. GetInstance would make a new one just to destroy it.
  void TearDown() override {
    if (CToast::Existing()) DestroyWindow(CToast::Existing()->GetHWND());
    ControlsTest::TearDown();
  }
  // Without an argument this steps the shared toast. The tick count moves on by 10 before the
  // timer handler runs.
  void Tick(CToastWindow* toast = nullptr) {
    m_tick += 10;
    (toast ? toast : m_toast)->OnTimer(kToastTimerId);
  }
  // The limit keeps a state that is not reached from hanging the test. The assertion leaves just
  // this helper, so the calling test goes on after a failure.
  void TickUntil(int state, CToastWindow* toast = nullptr) {
    for (int i = 0; i < 2000 && (toast ? toast : m_toast)->State() != state; ++i) Tick(toast);
    ASSERT_EQ((toast ? toast : m_toast)->State(), state);
  }
  // Texts shown one after the other, with a repeat counted when it fades in anew.
  std::vector<std::wstring> Showings() {
    // Runs the toast until it is idle and notes each text as it appears, starting with one already
    // on show. A change of text is the usual sign. For the same text twice in a row the step from
    // held back to fading in marks the second showing.
    std::vector<std::wstring> showings;
    std::wstring current = m_toast->ShownText();
    if (!current.empty()) showings.push_back(current);
    for (int i = 0; i < 5000 && m_toast->State() != 0; ++i) {
      const int stateBefore = m_toast->State();
      Tick();
      const std::wstring text = m_toast->ShownText();
      // The state has to be read before the tick, since afterwards the step from 2 to 1 can no
      // longer be told from a fade already under way.
      const bool freshFade = stateBefore == 2 && m_toast->State() == 1;
      if (!text.empty() && (text != current || freshFade)) showings.push_back(text);
      current = text;
    }
    return showings;
  }

  CToast* m_toast = nullptr;
};

// A push is dropped when it equals the text just before it, not when the text occurs anywhere in
// the queue. That is why A, B, A shows three texts but A, B, B two. A dropped repeat still returns
// true. The cases share one toast, so each has to run until idle before the next begins.
TEST_F(ToastTest, QueuedTextsShowOneAfterTheOtherAndARepeatIsDropped) {
  struct Case {
    const char* what;
    std::vector<std::wstring> pushes;
    std::vector<std::wstring> shown;
  } cases[] = {
      {"A, B, A", {L"A", L"B", L"A"}, {L"A", L"B", L"A"}},
      {"A, A", {L"A", L"A"}, {L"A"}},
      {"A, B, B", {L"A", L"B", L"B"}, {L"A", L"B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::wstring& text : c.pushes) EXPECT_TRUE(m_toast->PushToastMsg(text, false, 100));
    EXPECT_EQ(Showings(), c.shown);
    EXPECT_FALSE(IsWindowVisible(m_toast->GetHWND()));
  }
}

TEST_F(ToastTest, AFrontPushGoesAfterTheHeldTextButBeforeOneStillFadingIn) {
  // Held: A has left the queue; D goes before the waiting B and C.
  m_toast->PushToastMsg(L"A", false, 100);
  TickUntil(2);
  Tick();
  // With A out of the queue, a front push can't get ahead of it, and the order below depends on B,
  // C and D alone.
  ASSERT_TRUE(m_toast->QueuedItems().empty());
  m_toast->PushToastMsg(L"B", false, 100);
  m_toast->PushToastMsg(L"C", false, 100);
  m_toast->PushToastMsg(L"D", true, 100);
  EXPECT_EQ(Showings(), (std::vector<std::wstring>{L"A", L"D", L"B", L"C"}));

  // Fading in: A is still first in the queue, so X goes even before it.
  m_toast->PushToastMsg(L"A", false, 100);
  Tick();
  ASSERT_EQ(m_toast->State(), 1);
  m_toast->PushToastMsg(L"X", true, 100);
  ASSERT_EQ(m_toast->QueuedItems().size(), 2u);
  EXPECT_EQ(m_toast->QueuedItems().front().text, L"X");
  // A was on show but had not left the queue when X went before it. So A appears first, then X,
  // and then A again from its place in the queue.
  EXPECT_EQ(Showings(), (std::vector<std::wstring>{L"A", L"X", L"A"}));
}

// Both rows fit a rise of 4 per tick that starts with 0 on the first one: 44 * 4 = 176 at the 45th
// tick and 39 * 4 = 156 at the 40th. The tick that enters the held state is counted too.
TEST_F(ToastTest, FadingInTakesFortyFiveTicksUpTo176AndTheScreenToastFortyUpTo156) {
  struct Case {
    CToastWindow* toast;
    int ticks;
    int lastOpacity;
  } cases[] = {
      {m_toast, 45, 176},
      {CScreenToast::GetInstance(m_main), 40, 156},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.toast->PushToastMsg(L"Saved", false, 100));
    int lastOpacity = -1;
    int ticks = 0;
    while (c.toast->State() == 1 && ticks < 100) {
      Tick(c.toast);
      ++ticks;
      lastOpacity = c.toast->GetPaintManager().GetOpacity();
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(lastOpacity, c.lastOpacity);
    EXPECT_EQ(c.toast->State(), 2);
  }
}

TEST_F(ToastTest, APushWhileFadingOutFadesInFromTheCurrentOpacityButTheSameTextIsDropped) {
  // A hold of 0 brings the fade out as early as possible. Five ticks into it the toast must still
  // be partly visible, or there would be no opacity to carry over.
  m_toast->PushToastMsg(L"A", false, 0);
  TickUntil(3);
  for (int i = 0; i < 5; ++i) Tick();
  const int alpha = m_toast->Alpha();
  ASSERT_GT(alpha, 0);

  // The queue is empty here, so the repeat is recognised by the text still on show. The fade out
  // simply goes on.
  m_toast->PushToastMsg(L"A", false, 100);
  EXPECT_TRUE(m_toast->QueuedItems().empty());
  EXPECT_EQ(m_toast->State(), 3);

  // A different text takes over within the push itself, before a tick. The next tick then paints
  // at exactly the opacity the fade had reached, so nothing jumps to 0.
  m_toast->PushToastMsg(L"B", false, 100);
  EXPECT_EQ(m_toast->State(), 1);
  EXPECT_EQ(m_toast->ShownText(), L"B");
  Tick();
  EXPECT_EQ(m_toast->GetPaintManager().GetOpacity(), alpha);
}

TEST_F(ToastTest, TheToastFollowsItsOwnerOnlyWhenTheOwnerMovesSideways) {
  m_toast->PushToastMsg(L"Uploading the lesson", false, 1000);
  Tick();
  RECT before{};
  GetWindowRect(m_toast->GetHWND(), &before);
  RECT owner{};
  GetWindowRect(m_main, &owner);
  // The centres may differ by 1 because halving the sums drops a remainder.
  EXPECT_NEAR((before.left + before.right) / 2, (owner.left + owner.right) / 2, 1);

  // Moving the owner 40 down leaves the toast's top alone. The second move keeps that height and
  // adds 60 to the left, and the toast's left edge follows by the same 60.
  MoveWindow(m_main, owner.left, owner.top + 40, 800, 600, TRUE);
  Tick();
  RECT after{};
  GetWindowRect(m_toast->GetHWND(), &after);
  EXPECT_EQ(after.top, before.top);

  MoveWindow(m_main, owner.left + 60, owner.top + 40, 800, 600, TRUE);
  Tick();
  GetWindowRect(m_toast->GetHWND(), &after);
  EXPECT_EQ(after.left, before.left + 60);
}

// The side panel makes the toast's window while the frame is not yet the application's main window: the toast
// takes the main window as its owner once there is one, or it showed at the screen's corner and hid again.
TEST_F(ToastTest, AToastMadeBeforeTheMainWindowShowsCentredOverItOnceItIsThere) {
  // The toast from SetUp already knows the main window, so it is destroyed and made again while
  // there is none. The main window comes back before the push, which is when the toast has to find
  // it.
  DestroyWindow(m_toast->GetHWND());
  m_app.m_pMainWnd = nullptr;
  m_toast = CToast::GetInstance();
  m_toast->CreateToastWindow();
  m_app.m_pMainWnd = CWnd::FromHandle(m_main);
  m_toast->PushToastMsg(L"Uploading the lesson", false, 1000);
  Tick();
  RECT toast{};
  GetWindowRect(m_toast->GetHWND(), &toast);
  RECT owner{};
  GetWindowRect(m_main, &owner);
  EXPECT_NEAR((toast.left + toast.right) / 2, (owner.left + owner.right) / 2, 1);
  EXPECT_NEAR((toast.top + toast.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
  EXPECT_TRUE(IsWindowVisible(m_toast->GetHWND())) << "the toast hid itself";
}

TEST_F(ToastTest, SwitchedOffToastsRefuseAndAHiddenOwnerHidesAFadingToast) {
  // While toasts are off, a direct push reports false and ShowToast drops its text silently.
  // Neither leaves anything in the queue to appear later.
  EnableToast(false);
  EXPECT_FALSE(m_toast->PushToastMsg(L"A", false, 100));
  ShowToast(L"B", false, 100);
  EXPECT_TRUE(m_toast->QueuedItems().empty());
  EXPECT_EQ(m_toast->State(), 0);

  // The setting stays until it is changed, so it has to be turned on again for the second half.
  EnableToast(true);
  ShowToast(L"C", false, 100);
  Tick();
  EXPECT_TRUE(IsWindowVisible(m_toast->GetHWND()));
  ShowWindow(m_main, SW_HIDE);
  Tick();
  // The hidden owner takes the window off the screen, but the toast is still in its fade.
  EXPECT_EQ(m_toast->State(), 1);
  EXPECT_FALSE(IsWindowVisible(m_toast->GetHWND()));
}

TEST_F(ToastTest, APushFromAWorkerThreadIsHandedToTheToastsThread) {
  std::thread worker([] { ShowToast(L"Downloaded", false, 100); });
  // Once the worker has ended, its push has been made, yet the queue is still empty. The text
  // enters the queue when this thread serves its messages, so the toast's data is touched on its
  // own thread.
  worker.join();
  EXPECT_TRUE(m_toast->QueuedItems().empty());
  ServePending();
  ASSERT_EQ(m_toast->QueuedItems().size(), 1u);
  EXPECT_EQ(m_toast->ShownText(), L"Downloaded");
}

// The worker keeps pushing across the destruction and makes 100 more pushes after it. The flag and
// the counter are atomic because both threads use them. The flag must be set before the join, or
// the worker would loop for good.
TEST_F(ToastTest, AWorkerPushingWhileTheToastGoesNeitherReachesTheDeadToastNorShowsAfterwards) {
  std::atomic<bool> gone = false;
  std::atomic<int> pushes = 0;
  std::thread worker([&] {
    while (!gone) {
      ShowToast(L"Progress", false, 100);
      ++pushes;
    }
    for (int i = 0; i < 100; ++i) ShowToast(L"Late", false, 100);
  });
  while (pushes < 50) ServeOneMessage();
  DestroyWindow(m_toast->GetHWND());
  gone = true;
  worker.join();
  // Messages left over from the worker are served now, and none of them may bring a toast back.
  ServePending();
  EXPECT_EQ(CToast::Existing(), nullptr);
}

// GetInstance makes the toast without a window, and a text pushed then waits in the queue.
// Creating the window shows it at once, with no tick in between.
TEST_F(ToastTest, ATextPushedBeforeTheWindowExistsShowsOnceItDoes) {
  DestroyWindow(m_toast->GetHWND());
  m_toast = CToast::GetInstance();
  ASSERT_EQ(m_toast->GetHWND(), nullptr);
  EXPECT_TRUE(m_toast->PushToastMsg(L"Early", false, 100));
  m_toast->CreateToastWindow();
  EXPECT_EQ(m_toast->ShownText(), L"Early");
  EXPECT_EQ(Showings(), (std::vector<std::wstring>{L"Early"}));
}

TEST_F(ToastTest, AToastWindowGoneTakesTheInstanceWithIt) {
  DestroyWindow(m_toast->GetHWND());
  EXPECT_EQ(CToast::Existing(), nullptr);
  // ShowToast uses a toast that is there and does not make one.
  ShowToast(L"A", false, 100);  // no instance: nothing happens
  EXPECT_EQ(CToast::Existing(), nullptr);
}

TEST_F(ToastTest, TheScreenToastStaysWithALiveTargetAndIsRemadeForANewOne) {
  WNDCLASSEX windowClass{};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = L"OrvaToastTarget";
  RegisterClassEx(&windowClass);
  HWND first = CreateWindowEx(0, L"OrvaToastTarget", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
  HWND second = CreateWindowEx(0, L"OrvaToastTarget", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
  // A call for the second window returns the toast of the first as long as the first lives, and a
  // text meant for the second appears there as well. When the first is destroyed, the old pointer
  // is dead and the next call makes a toast for the second.
  CScreenToast* toast = CScreenToast::GetInstance(first);
  EXPECT_EQ(CScreenToast::GetInstance(second), toast);
  ShowScreenToast(L"Sent to the class", false, 100, second);
  EXPECT_EQ(toast->ShownText(), L"Sent to the class");
  DestroyWindow(first);  // its toast window goes with it
  CScreenToast* next = CScreenToast::GetInstance(second);
  ASSERT_NE(next, nullptr);
  // Unlike the shared toast, the screen toast comes from GetInstance with its window already made.
  EXPECT_NE(next->GetHWND(), nullptr);
  DestroyWindow(second);
}

TEST_F(ToastTest, ASkinWithoutTheContentLabelShowsNothingAndKeepsTheText) {
  // The toast made in SetUp has loaded the normal skin, so a new one is needed to pick up the skin
  // written here.
  DestroyWindow(m_toast->GetHWND());
  std::filesystem::create_directories(Root() / "skin" / "Skins" / "Toast");
  std::ofstream(Root() / "skin" / "Skins" / "Toast" / "Toast.xml")
      << "<Window size=\"100,30\"><VerticalLayout name=\"toastLayout\"/></Window>";
  DuiLib::CPaintManagerUI::SetResourcePath((Root() / "skin").wstring().append(L"/").c_str());
  m_toast = CToast::GetInstance();
  m_toast->CreateToastWindow();
  ASSERT_TRUE(m_toast->PushToastMsg(L"A", false, 100));
  EXPECT_FALSE(IsWindowVisible(m_toast->GetHWND()));
  EXPECT_EQ(m_toast->QueuedItems().size(), 1u);
  EXPECT_TRUE(m_toast->PushToastMsg(L"A", false, 100));
  EXPECT_EQ(m_toast->QueuedItems().size(), 1u);  // the text was kept, so its repeat is dropped
}

}  // namespace
