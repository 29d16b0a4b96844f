// The novice guide's tasks from real guide files in a fresh program folder:
// what loads and what a saved status leaves out, a walk through a window's
// steps by clicks on its controls with the progress file after each, the
// predecessor and interrupt rules between two windows (a finished follower
// staying finished), a special event that ends a chain of tasks naming each
// other, the end of every task at once, and a screen below a task's minimum
// size. Bubbles are recorded, not drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/guide/window_novice_guide_impl.h"
#include "app/services/frame_services.h"
#include "core/files/json_file.h"
#include "misc/novice/novice_guide.h"
#include "misc/novice/novice_guide_service.h"
#include "platform/dui/control_ui.h"
#include "platform/dui/ui_defs.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/window.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// A guided window with two buttons, "first" and "second".
class CGuidedWindow : public DuiLib::WindowImplBase {
 public:
  // The class name doubles as the task name by which the manager matches a window to its guide.
  // Only the pointer is kept, so the text must outlive the window; the tests pass literals.
  explicit CGuidedWindow(const wchar_t* className) : m_className(className) {}
  // The window reports itself only once it exists, because the guide looks up the step's control
  // in it. It is created without being shown, which is enough for steps that do not wait for
  // painting.
  bool Open() {
    if (Create(nullptr, m_className, WS_POPUP, 0, 10, 10, 200, 100) == nullptr) return false;
    CNoviceGuideManager::GetInstance()->OnWindowCreated(this);
    return true;
  }
  // The native window goes first, then the manager is told, while this object is still alive. The
  // object can be opened again afterwards, and some tests do so.
  void Close() {
    ::DestroyWindow(GetHWND());
    CNoviceGuideManager::GetInstance()->OnWindowDestroyed(this);
  }
  DuiLib::CControlUI* Find(const wchar_t* name) { return GetPaintManager().FindControl(name); }

 protected:
  const wchar_t* GetWindowClassName() const override { return m_className; }
  DuiLib::CDuiString GetSkinFolder() override { return L""; }
  DuiLib::CDuiString GetSkinFile() override {
    // The markup itself is returned in place of a file name, so the window needs no skin on disk.
    return L"<Window size=\"200,100\"><HorizontalLayout><Button name=\"first\" width=\"50\"/>"
           L"<Button name=\"second\" width=\"50\"/></HorizontalLayout></Window>";
  }
  // Clicks do nothing in the window itself, so any effect a test sees comes from the guide's own
  // hook on the control.
  void Notify(DuiLib::TNotifyUI&) override {}

 private:
  const wchar_t* m_className;
};

// The opened list only grows and keeps the history, while open counts the bubbles alive now.
// Together they tell a bubble that was replaced from one that was never closed.
struct SBubbleLog {
  std::vector<std::wstring> opened;  // "<task>:<step>" in order
  int open = 0;
  std::vector<bool> shows;
};

// The bubble maker allocates it and hands the pointer to the guide. It frees itself in Close, so
// nobody may use it after that call, and it must always be created with new.
class CRecordedBubble : public INoviceGuideBubble {
 public:
  CRecordedBubble(CGuideStep& step, SBubbleLog& log) : m_step(step), m_log(log) {
    log.opened.push_back(step.Task().ClassName() + L":" + std::to_wstring(step.Id()));
    ++log.open;
  }
  void UpdatePosition(const RECT&) override {}
  void Show(bool show) override { m_log.shows.push_back(show); }
  void Close() override {
    --m_log.open;
    // The step has to drop its pointer before the object is deleted, or it would be left pointing
    // at freed memory.
    m_step.ForgetBubble();
    delete this;
  }

 private:
  CGuideStep& m_step;
  SBubbleLog& m_log;
};

// The control's OnNotify is called directly, so the guide has handled the click by the time this
// returns and no message loop is needed. A missing control fails the test, but the ASSERT leaves
// only this helper.
void Click(DuiLib::CControlUI* control) {
  ASSERT_NE(control, nullptr);
  DuiLib::TNotifyUI click;
  click.sType = L"click";
  click.pSender = control;
  control->OnNotify(&click);
}

class NoviceGuideTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_guide = Home() / "bin" / "Config" / "NoviceGuide";
    fs::create_directories(m_guide);
    fs::create_directories(Home() / "Setting");
    CNoviceGuideManager& manager = *CNoviceGuideManager::GetInstance();
    // The manager is a singleton and would otherwise still hold the tasks and windows of the test
    // before.
    manager.Reset();
    manager.SetFolders(m_guide.wstring(), (Home() / "Setting").wstring());
    // The size is asked for through a callback, so a test can change m_screen halfway and the next
    // check sees it.
    manager.SetScreenSize([this] { return m_screen; });
    manager.SetBubbleMaker([this](CGuideStep& step, DuiLib::CControlUI*) { return new CRecordedBubble(step, m_log); });
  }

  // The three-byte mark goes in front of each file, as in the status file that Status() expects
  // back. It also counts towards the file's size.
  static void Write(const fs::path& file, const std::string& json) {
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" << json;
  }
  void WriteGuide(const std::string& name, const std::string& json) const { Write(m_guide / name, json); }
  void WriteStatus(const std::string& json) const { Write(Home() / "Setting" / "status.txt", json); }
  // The saved progress; the file must start with the byte-order mark.
  Json::Value Status() const {
    std::ifstream file(Home() / "Setting" / "status.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Json::Value root;
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // substr throws when its start lies beyond the end, so an absent or very short status file
    // would abort the test. For an empty file the start becomes 0 and the parse fails as an
    // ordinary check.
    EXPECT_TRUE(ParseJsonText(bytes.substr(std::min<size_t>(3, bytes.size())), root)) << bytes;
    return root;
  }
  static CNoviceGuide* Task(const wchar_t* name) { return CNoviceGuideManager::GetInstance()->FindTask(name); }

  fs::path m_guide;
  SIZE m_screen{1920, 1080};
  SBubbleLog m_log;
};

// Two steps on the window's buttons, each opening at once and ended by a click on its button.
constexpr char kTwoClicks[] =
    R"([{"id":1,"next_id":2,"attach_ctrl":"first","trigger_source":"OnPerform","dispose_source":"onClick"},
        {"id":2,"attach_ctrl":"second","trigger_source":"onperform","dispose_source":"onclick"}])";

TEST_F(NoviceGuideTest, WhatLoadsFromTheGuideFilesAndTheSavedStatus) {
  // Done and DoneInChain share their steps and their finished state and differ only in task_next.
  // Plain says step 3 and finished here but step 2 and unfinished in the saved status, so the
  // result shows which one wins.
  WriteGuide("main.txt", R"([
    {"task_file":"done.txt","class_name":"Done"},
    {"task_file":"done.txt","class_name":"DoneInChain","task_next":"Plain"},
    {"task_file":"plain.txt","class_name":"Plain","task_cur_step":3,"task_status":true},
    {"task_file":"absent.txt","class_name":"NoFile"},
    {"task_file":"object.txt","class_name":"NotAList"},
    {"task_file":7,"class_name":"BadEntry"},
    {"task_file":"plain.txt","class_name":""}])");
  WriteGuide("done.txt", kTwoClicks);
  // Two steps survive out of five entries: id 0 and the bare 5 are dropped, and the second entry
  // with id 2 takes the place of the first.
  WriteGuide("plain.txt", R"([{"id":0,"tip":{"text":"dropped"}},{"id":2,"tip":{"text":"early"}},5,
                              {"id":2,"tip":{"text":"later"}},{"id":3}])");
  WriteGuide("object.txt", R"({"id":1})");
  // No task is called Gone; it is there to show that a later save does not lose it.
  WriteStatus(R"({"Done":{"complete_status":true},"DoneInChain":{"complete_status":true,"current_step":2},
                  "Plain":{"current_step":2,"complete_status":false},"Gone":{"current_step":9}})");
  CNoviceGuideManager::GetInstance()->LoadMain();

  EXPECT_EQ(Task(L"Done"), nullptr) << "a finished task outside any chain is left out";
  ASSERT_NE(Task(L"DoneInChain"), nullptr);
  EXPECT_EQ(Task(L"DoneInChain")->StepCount(), 0u) << "a finished task in a chain keeps no steps";
  EXPECT_TRUE(Task(L"DoneInChain")->IsComplete());
  ASSERT_NE(Task(L"Plain"), nullptr);
  EXPECT_EQ(Task(L"Plain")->StepCount(), 2u) << "id 0 dropped, a repeated id replaces, non-objects skipped";
  EXPECT_EQ(Task(L"Plain")->CurrentStepId(), 2) << "the status overrides the file";
  EXPECT_FALSE(Task(L"Plain")->IsComplete());
  ASSERT_NE(Task(L"Plain")->CurrentStep(), nullptr);
  EXPECT_EQ(Task(L"Plain")->CurrentStep()->Tip(), L"later");
  // An absent step file still gives a task, only without steps, whereas a step file that is not a
  // list drops the task altogether.
  ASSERT_NE(Task(L"NoFile"), nullptr);
  EXPECT_EQ(Task(L"NoFile")->StepCount(), 0u);
  EXPECT_EQ(Task(L"NotAList"), nullptr);
  EXPECT_EQ(Task(L"BadEntry"), nullptr);

  // A save rewrites the whole document and keeps the members of tasks that are gone.
  CNoviceGuideManager::GetInstance()->SaveTaskStatus(*Task(L"Plain"));
  const Json::Value status = Status();
  EXPECT_EQ(status["Gone"]["current_step"].asInt(), 9);
  EXPECT_EQ(status["Plain"]["current_step"].asInt(), 2);
}

TEST_F(NoviceGuideTest, AMainFileOfTenBytesOrLessMeansNoGuide) {
  // Seven characters and the three bytes of the mark make exactly ten, the largest size that still
  // counts as no guide.
  WriteGuide("main.txt", "[     ]");  // ten bytes with the mark
  CNoviceGuideManager::GetInstance()->LoadMain();
  EXPECT_EQ(Task(L"Anything"), nullptr);
  WriteGuide("main.txt", R"([{"task_file":"a.txt","class_name":"A"}])");
  CNoviceGuideManager::GetInstance()->LoadMain();
  // Its step file does not exist, but a task is found all the same, which shows that the main file
  // was read this time.
  EXPECT_NE(Task(L"A"), nullptr);
}

TEST_F(NoviceGuideTest, ClicksOnTheAnchorsWalkTheStepsAndEachStepIsSaved) {
  WriteGuide("main.txt", R"([{"task_file":"walk.txt","class_name":"OrvaGuidedWalk"}])");
  WriteGuide("walk.txt", kTwoClicks);
  CNoviceGuideManager::GetInstance()->LoadMain();
  // The name must equal the class_name in main.txt, or the window has no task and nothing opens.
  CGuidedWindow window(L"OrvaGuidedWalk");
  ASSERT_TRUE(window.Open());
  EXPECT_EQ(m_log.opened, (std::vector<std::wstring>{L"OrvaGuidedWalk:1"}));

  Click(window.Find(L"second"));  // not this step's anchor
  EXPECT_EQ(Task(L"OrvaGuidedWalk")->CurrentStepId(), 1);
  // The click ends step 1, next_id makes step 2 current, and its perform trigger opens the next
  // bubble within the same call. The log then holds two openings, of which one is still open.
  Click(window.Find(L"first"));
  EXPECT_EQ(Task(L"OrvaGuidedWalk")->CurrentStepId(), 2);
  EXPECT_EQ(Status()["OrvaGuidedWalk"]["current_step"].asInt(), 2);
  EXPECT_EQ(m_log.opened.back(), L"OrvaGuidedWalk:2");
  EXPECT_EQ(m_log.open, 1) << "the finished step's bubble closed";

  Click(window.Find(L"first"));  // no longer hooked
  EXPECT_EQ(Task(L"OrvaGuidedWalk")->CurrentStepId(), 2);
  // Step 2 names no next_id, so ending it completes the whole task.
  Click(window.Find(L"second"));
  EXPECT_TRUE(Task(L"OrvaGuidedWalk")->IsComplete());
  EXPECT_TRUE(Status()["OrvaGuidedWalk"]["complete_status"].asBool());
  EXPECT_EQ(m_log.open, 0);
  window.Close();
  // The steps are still held while the window is open and are released only when it closes.
  EXPECT_EQ(Task(L"OrvaGuidedWalk")->StepCount(), 0u) << "a complete task's steps go with its window";

  // Next time the finished task is not even loaded.
  CNoviceGuideManager::GetInstance()->Reset();
  // Reset and LoadMain stand for a restart: the tasks are read anew from the guide files and the
  // status file. This task belongs to no chain, so its finished state is enough to leave it out.
  CNoviceGuideManager::GetInstance()->LoadMain();
  EXPECT_EQ(Task(L"OrvaGuidedWalk"), nullptr);
}

TEST_F(NoviceGuideTest, AnInterruptedTaskHandsOverAndResumesWhenItsWindowComesBack) {
  // The first task names its follower only for an interruption, and the follower names the first
  // as its predecessor, so the rule is tested from both ends.
  WriteGuide("main.txt", R"([
    {"task_file":"walk.txt","class_name":"OrvaGuidedFirst","task_interrupt_next":"OrvaGuidedSecond"},
    {"task_file":"walk.txt","class_name":"OrvaGuidedSecond","task_pre":"OrvaGuidedFirst"}])");
  WriteGuide("walk.txt", kTwoClicks);
  CNoviceGuideManager::GetInstance()->LoadMain();
  CGuidedWindow second(L"OrvaGuidedSecond");
  ASSERT_TRUE(second.Open());
  EXPECT_TRUE(m_log.opened.empty()) << "held back while its predecessor has not started";
  second.Close();

  CGuidedWindow first(L"OrvaGuidedFirst");
  ASSERT_TRUE(first.Open());
  // This ends step 1 and saves step 2 as the current one, the step at which the task must resume
  // later.
  Click(first.Find(L"first"));
  first.Close();  // in the middle: the follower starts, from its first step
  EXPECT_EQ(m_log.open, 0) << "the bubble went with its window";
  // The same window opened nothing before; its predecessor has since been started and interrupted,
  // so now the follower may run.
  ASSERT_TRUE(second.Open());
  EXPECT_EQ(Task(L"OrvaGuidedSecond")->CurrentStepId(), 1);
  Click(second.Find(L"first"));
  EXPECT_EQ(Task(L"OrvaGuidedSecond")->CurrentStepId(), 2);

  CGuidedWindow again(L"OrvaGuidedFirst");
  // The follower's window is still open with the bubble of its step 2. That one closes and one for
  // the first task opens, so the count stays at 1.
  ASSERT_TRUE(again.Open());  // pauses the follower, resumes at the saved step
  EXPECT_EQ(m_log.open, 1) << "the follower's bubble closed as the first one's opened";
  EXPECT_EQ(m_log.opened.back(), L"OrvaGuidedFirst:2");
  // A pause must not be saved as an end, or the follower would be dropped at the next start.
  EXPECT_FALSE(Status()["OrvaGuidedSecond"]["complete_status"].asBool());
  again.Close();
  second.Close();
}

// The course guide hands over to the caption's guide when it closes, however it closed, and pauses it while it is
// open; a caption's guide the teacher finished stays finished when the course guide opens again.
TEST_F(NoviceGuideTest, AWindowOpenedAgainLeavesTheFollowerItHandedOverToFinished) {
  // The first task's step file does not exist, so it has no steps and serves only to hand over.
  // Both ways of ending name the same follower, so closing its window hands over in either case.
  WriteGuide("main.txt", R"([
    {"task_file":"none.txt","class_name":"OrvaGuidedFirst","task_next":"OrvaGuidedSecond",
     "task_interrupt_next":"OrvaGuidedSecond"},
    {"task_file":"walk.txt","class_name":"OrvaGuidedSecond"}])");
  WriteGuide("walk.txt", kTwoClicks);
  CNoviceGuideManager::GetInstance()->LoadMain();
  CGuidedWindow second(L"OrvaGuidedSecond");
  ASSERT_TRUE(second.Open());
  // The follower has no predecessor of its own, so it runs before the first window has ever
  // opened. Two clicks finish it.
  Click(second.Find(L"first"));
  Click(second.Find(L"second"));
  ASSERT_TRUE(Task(L"OrvaGuidedSecond")->IsComplete());
  // Comparing the length later catches any bubble opened in between, even one that has closed
  // again.
  const size_t opened = m_log.opened.size();

  CGuidedWindow first(L"OrvaGuidedFirst");
  ASSERT_TRUE(first.Open());
  // The second window stays open throughout, so a follower wrongly restarted by this close would
  // open its bubble at once and show up in the log.
  first.Close();
  EXPECT_TRUE(Task(L"OrvaGuidedSecond")->IsComplete());
  EXPECT_EQ(m_log.opened.size(), opened) << "a finished step's bubble came back: " << m_log.opened.back();
  EXPECT_TRUE(Status()["OrvaGuidedSecond"]["complete_status"].asBool());
  second.Close();
}

// "Do not show again" in any bubble: every task, started or not, is finished and saved so; the next start loads
// none of those that name no other task.
TEST_F(NoviceGuideTest, EndingEveryTaskClosesTheBubbleAndTheNextStartShowsNone) {
  // The third task names a follower and the other two name none, which decides what the next start
  // keeps.
  WriteGuide("main.txt", R"([
    {"task_file":"walk.txt","class_name":"OrvaGuidedFirst"},
    {"task_file":"walk.txt","class_name":"OrvaGuidedSecond"},
    {"task_file":"walk.txt","class_name":"OrvaGuidedThird","task_next":"OrvaGuidedFirst"}])");
  WriteGuide("walk.txt", kTwoClicks);
  CNoviceGuideManager& manager = *CNoviceGuideManager::GetInstance();
  manager.LoadMain();
  CGuidedWindow first(L"OrvaGuidedFirst");
  ASSERT_TRUE(first.Open());
  // Only the first task has a window and a bubble; the other two have not been started when all
  // are ended.
  ASSERT_EQ(m_log.open, 1);

  manager.EndEveryTask();
  EXPECT_EQ(m_log.open, 0) << "the open bubble stayed";
  const Json::Value status = Status();
  for (const char* task : {"OrvaGuidedFirst", "OrvaGuidedSecond", "OrvaGuidedThird"}) {
    EXPECT_TRUE(status[task]["complete_status"].asBool()) << task;
  }
  first.Close();

  manager.Reset();
  manager.LoadMain();
  EXPECT_EQ(Task(L"OrvaGuidedFirst"), nullptr);
  EXPECT_EQ(Task(L"OrvaGuidedSecond"), nullptr);
  ASSERT_NE(Task(L"OrvaGuidedThird"), nullptr) << "kept for its chain";
  // It comes back as a finished link without steps, so the chain can still be followed but nothing
  // of it is shown.
  EXPECT_EQ(Task(L"OrvaGuidedThird")->StepCount(), 0u);
  CGuidedWindow again(L"OrvaGuidedFirst");
  // This window's class no longer has a task, so opening it must pass without a bubble.
  ASSERT_TRUE(again.Open());
  EXPECT_EQ(m_log.open, 0);
  again.Close();
}

TEST_F(NoviceGuideTest, ASpecialEventEndsEveryTaskOfTheChainEachSavedOnce) {
  // The first two tasks name each other as next, so ending the chain has to stop on coming back to
  // gui_title instead of going round for ever. Apart has the same step but no link to them.
  WriteGuide("main.txt", R"([
    {"task_file":"special.txt","class_name":"gui_title","task_next":"AddSlide"},
    {"task_file":"special.txt","class_name":"AddSlide","task_pre":"gui_title","task_next":"gui_title"},
    {"task_file":"special.txt","class_name":"Apart"}])");
  WriteGuide("special.txt",
             R"([{"id":1,"trigger_source":"OnSpecialEvent","dispose_source":"OnSpecialEvent","special_event":6}])");
  CNoviceGuideManager::GetInstance()->LoadMain();
  CNoviceGuideManager::GetInstance()->AttachTitleBar(nullptr);
  // The step waits for event 6, so kind 5 must neither end it nor move it on.
  CNoviceGuideManager::GetInstance()->StartTask(L"gui_title", 5, nullptr);
  EXPECT_FALSE(Task(L"gui_title")->IsComplete()) << "another kind leaves the step";
  CNoviceGuideManager::GetInstance()->StartTask(L"gui_title", 6, nullptr);
  EXPECT_TRUE(Task(L"gui_title")->IsComplete());
  EXPECT_TRUE(Task(L"AddSlide")->IsComplete());
  EXPECT_FALSE(Task(L"Apart")->IsComplete());
  const Json::Value status = Status();
  EXPECT_TRUE(status["gui_title"]["complete_status"].asBool());
  EXPECT_TRUE(status["AddSlide"]["complete_status"].asBool());
  // Only tasks that were ended are written, so an untouched task has no entry at all, not even an
  // unfinished one.
  EXPECT_FALSE(status.isMember("Apart"));
  EXPECT_EQ(m_log.open, 0);
}

TEST_F(NoviceGuideTest, OnASmallScreenEachStartAndEventSkipsTheCurrentStep) {
  // Each step lacks a dispose_source, so in this test only the size rule moves the task along.
  WriteGuide("main.txt", R"([{"task_file":"walk.txt","class_name":"OrvaGuidedSmall","min_size":"1280,720"}])");
  WriteGuide("walk.txt", R"([{"id":1,"next_id":2,"attach_ctrl":"first","trigger_source":"onperform"},
                             {"id":2,"next_id":3,"attach_ctrl":"second","trigger_source":"onperform"},
                             {"id":3,"attach_ctrl":"first","trigger_source":"onperform"}])");
  CNoviceGuideManager::GetInstance()->LoadMain();
  // The width just fits and the height is one short, which shows that a single side below the
  // minimum is enough.
  m_screen = SIZE{1280, 719};
  CGuidedWindow window(L"OrvaGuidedSmall");
  // Opening skips one step only: step 1 gives way to step 2, whose perform trigger then opens its
  // bubble although the screen is still too small.
  ASSERT_TRUE(window.Open());
  EXPECT_EQ(Task(L"OrvaGuidedSmall")->CurrentStepId(), 2);
  EXPECT_EQ(m_log.opened, (std::vector<std::wstring>{L"OrvaGuidedSmall:2"})) << "the next step opens on its own";
  EXPECT_EQ(Status()["OrvaGuidedSmall"]["current_step"].asInt(), 2);
  // A further event on the small screen skips again, from step 2 to step 3, so the task moves one
  // step with each start or event and not straight to its end.
  CNoviceGuideManager::GetInstance()->StartTask(L"OrvaGuidedSmall", 3, nullptr);
  EXPECT_EQ(Task(L"OrvaGuidedSmall")->CurrentStepId(), 3);
  EXPECT_EQ(m_log.open, 1) << "the skipped step's bubble closed as the next one's opened";
  // Exactly the minimum counts as large enough. The same call that skipped a step before now
  // leaves step 3 in place.
  m_screen = SIZE{1280, 720};
  CNoviceGuideManager::GetInstance()->StartTask(L"OrvaGuidedSmall", 3, nullptr);
  EXPECT_EQ(Task(L"OrvaGuidedSmall")->CurrentStepId(), 3) << "large enough: the step stays";
  window.Close();
}

TEST_F(NoviceGuideTest, AnEnableStepOpensWhenItsEnabledAnchorIsPainted) {
  WriteGuide("main.txt", R"([{"task_file":"paint.txt","class_name":"OrvaGuidedPaint"}])");
  WriteGuide("paint.txt", R"([{"id":1,"attach_ctrl":"second","trigger_source":"onEnable"}])");
  CNoviceGuideManager::GetInstance()->LoadMain();
  CGuidedWindow window(L"OrvaGuidedPaint");
  ASSERT_TRUE(window.Open());
  // The button is disabled before the window is first shown, so no paint can find it enabled too
  // early.
  window.Find(L"second")->SetEnabled(false);
  window.ShowWindow(true, false);
  // Painting comes through the message queue. Without this pump the check below would pass simply
  // because nothing had been painted yet.
  PumpWindowMessages();
  EXPECT_TRUE(m_log.opened.empty()) << "a disabled anchor opens nothing";
  window.Find(L"second")->SetEnabled(true);
  // The wait is needed because the enabled button is repainted by a later message, not inside
  // SetEnabled.
  EXPECT_TRUE(PumpMessagesUntil([&] { return !m_log.opened.empty(); })) << "the painted anchor opened no bubble";
  window.Close();
}

// A window of the guided base, reaching the guide through its slot as the program's windows do.
class CBaseGuidedWindow : public WindowNoviceGuideImpl {
 protected:
  // This class name, not the caption "Base" given to Create, is what the guide files and the
  // manager know the window by.
  const wchar_t* GetWindowClassName() const override { return L"OrvaGuidedBase"; }
  DuiLib::CDuiString GetSkinFolder() override { return L""; }
  DuiLib::CDuiString GetSkinFile() override {
    return L"<Window size=\"200,100\"><HorizontalLayout><Button name=\"first\" width=\"50\"/></HorizontalLayout>"
           L"</Window>";
  }
};

TEST_F(NoviceGuideTest, AGuidedWindowReportsItsCreationShowsAndEndAndSendsEventsForItsTask) {
  WriteGuide("main.txt", R"([{"task_file":"base.txt","class_name":"OrvaGuidedBase","task_next":"Later"},
                             {"task_file":"base.txt","class_name":"Later"}])");
  // Both tasks share this step file, and their step ends only on event 9, so no click or show can
  // finish it.
  WriteGuide("base.txt", R"([{"id":1,"attach_ctrl":"first","trigger_source":"onperform",
                              "dispose_source":"OnSpecialEvent","special_event":9}])");
  CNoviceGuideService service;
  // The window knows only the slot, so the service must be installed before the window is created
  // and must stay alive until the slot is emptied.
  NoviceGuideSlot::Install(&service);
  CNoviceGuideManager::GetInstance()->LoadMain();
  CNoviceGuideManager::GetInstance()->SetBubbleMaker(
      [this](CGuideStep& step, DuiLib::CControlUI*) { return new CRecordedBubble(step, m_log); });
  auto* window = new CBaseGuidedWindow;
  const HWND handle = window->Create(nullptr, L"Base", WS_POPUP, 0, 0, 0, 200, 100);
  ASSERT_NE(handle, nullptr);
  // The test makes no call of its own to register the window, so finding the handle proves that
  // the report came through the slot.
  EXPECT_EQ(CNoviceGuideManager::GetInstance()->FindRegisteredWindow(L"OrvaGuidedBase"), handle);
  EXPECT_EQ(m_log.opened, (std::vector<std::wstring>{L"OrvaGuidedBase:1"}));
  window->ShowWindow(true, false);
  window->ShowWindow(false, false);
  // More than one report for each show is allowed, so only a minimum is required and only the last
  // state is checked.
  ASSERT_GE(m_log.shows.size(), 2u);
  EXPECT_FALSE(m_log.shows.back()) << "the bubble hides with its window";
  // The call gives just the event's kind; the window adds the task itself, which is why the task
  // for OrvaGuidedBase is the one that ends.
  window->StartGuide(9);
  EXPECT_TRUE(Task(L"OrvaGuidedBase")->IsComplete());
  EXPECT_TRUE(Task(L"Later")->IsComplete()) << "the special event ended the chain";
  ::DestroyWindow(handle);
  // The window takes itself out of the register as it is destroyed. That report also goes through
  // the slot, so the slot is emptied only afterwards.
  EXPECT_EQ(CNoviceGuideManager::GetInstance()->FindRegisteredWindow(L"OrvaGuidedBase"), nullptr);
  NoviceGuideSlot::Install(nullptr);
  // DestroyWindow ends only the native window; the object on the heap is still there and is freed
  // here.
  delete window;
}

}  // namespace
}  // namespace orva::test
