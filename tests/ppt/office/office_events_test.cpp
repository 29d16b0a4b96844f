// What the office reports on its own reaches the main frame: closes by the
// office, its intercepted menu commands, the new-document command (handed to
// a thread of the program's, so a held lock never stalls the office), and
// slide selection in the editor.
#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <future>
#include <thread>

#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/office_state.h"
#include "tests/ppt/office/office_fixture.h"
#include "tests/ppt/recording_neighbours.h"

namespace orva::test {
namespace {

// The frame's tag windows as the selection handling asks for them.
class CTagWindows : public CRecordingNeighbours {
 public:
  void ShowExercisesEditWindow(const std::wstring& page, bool, const std::wstring&) override {
    Record("ShowExercises(" + WideToUtf8(page) + ")");
  }
  void HideExercisesEditWindow() override { Record("HideExercises"); }
  void HideVRDistributeWindow() override { Record("HideVR"); }
  void ShowClassroomPlayWindows(const std::wstring& marker, int slide) override {
    Record("ShowClassroom(" + WideToUtf8(marker) + "," + std::to_string(slide) + ")");
  }
  bool IsModuleVisible(const std::wstring&) override { return true; }
  std::vector<std::string> Seen() {
    std::lock_guard<std::mutex> held(m_seenLock);
    return m_seen;
  }

 private:
  void Record(std::string call) {
    std::lock_guard<std::mutex> held(m_seenLock);
    m_seen.push_back(std::move(call));
  }
  std::mutex m_seenLock;
  std::vector<std::string> m_seen;
};

class OfficeEventsTest : public OfficeDocumentTest {
 protected:
  void TearDown() override {
    SetPPTNeighbours(nullptr);
    OfficeControllerTest::TearDown();
  }
  size_t Count(WPARAM command) { return Commands(command).size(); }
  // Whether the thread sleeps in a lock's wait (the futex call).
  static bool WaitsOnALock(pid_t thread) {
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long call = -1;
    return (in >> call) && call == SYS_futex;
  }
};

TEST_F(OfficeEventsTest, ADocumentClosedByTheOfficeIsReportedOnceAndOneClosedByTheProgramNever) {
  EXPECT_EQ(m_controller->Close(false), 1);
  std::wstring title;
  ASSERT_TRUE(m_controller->New(title));
  UNO::IUNODocument* document = CurrentDocument();
  OfficeState().application->GetDocuments()->CloseDocument(document);
  ASSERT_TRUE(PumpUntil([&] { return Count(kHostHiddenCommand) >= 1; }));
  EXPECT_EQ(m_controller->CountOpenPresentations(), 0);
  // A later post arrives after anything the closes might still have posted.
  Office().DispatcherSave();
  ASSERT_TRUE(PumpUntil([&] { return Count(kHostSaveCommand) == 1; }));
  EXPECT_EQ(Count(kHostHiddenCommand), 1u);
}

TEST_F(OfficeEventsTest, TheOfficesOpenAndSaveCommandsGoToTheProgram) {
  const struct {
    const wchar_t* command;
    WPARAM posted;
    LPARAM value;
  } cases[] = {{L".uno:Open", 9, 1}, {L".uno:Save", 10, 0}, {L".uno:SaveAs", 10, 1}, {L".uno:SaveACopy", 10, 0},
               {L".uno:SaveAll", 10, 0}};
  std::map<WPARAM, std::vector<LPARAM>> expected;
  for (const auto& entry : cases) {
    DispatchInOffice(entry.command);
    expected[entry.posted].push_back(entry.value);
    ASSERT_TRUE(PumpUntil([&] { return Commands(entry.posted) == expected[entry.posted]; }))
        << WideToUtf8(entry.command);
  }
}

TEST_F(OfficeEventsTest, TheNewDocumentCommandNeverWaitsInsideTheOfficeForTheLock) {
  UNO::IFrame* frame = CurrentDocument()->GetFrame();
  ASSERT_NE(frame, nullptr);
  std::mutex gate;
  std::condition_variable changed;
  bool holding = false, release = false;
  std::thread worker([&] {
    std::lock_guard<std::recursive_mutex> busy(g_csPPTController);
    std::unique_lock<std::mutex> held(gate);
    holding = true;
    changed.notify_all();
    changed.wait(held, [&] { return release; });
  });
  {
    std::unique_lock<std::mutex> held(gate);
    changed.wait(held, [&] { return holding; });
  }
  // Returns although a worker holds the controller lock.
  frame->Dispatch(L"private:factory/simpress?slot=6686", nullptr, 0);
  EXPECT_TRUE(Operations().empty()) << "the work waits for the lock on a thread of the program's";
  {
    std::lock_guard<std::mutex> held(gate);
    release = true;
  }
  changed.notify_all();
  worker.join();
  ASSERT_TRUE(PumpUntil([&] { return !Operations().empty(); }));
  const SOperation seen = Operations().front();
  EXPECT_EQ(seen.code, 3);
  EXPECT_EQ(seen.folderWord, 0);
  EXPECT_EQ(seen.folder, L"Deckedit");
  EXPECT_EQ(seen.fileName.rfind(L"newfile_", 0), 0u) << WideToUtf8(seen.fileName);
  EXPECT_EQ(seen.fileName.substr(seen.fileName.size() - 4), L".odp");
  EXPECT_EQ(g_nPPTAction.load(), PPTActionNew) << "the program's New ends the user's request";
}

// The office tells of its end inside its terminate call, on the thread that
// asked for it and holds the controller lock; meanwhile a manager worker may be
// making its controller under the manager's lock and waiting for ours.
TEST_F(OfficeEventsTest, TheOfficesEndNeverWaitsForTheManagerWhileAControllerIsBeingMade) {
  std::unique_lock<std::recursive_mutex> quitting(g_csPPTController);
  std::atomic<pid_t> makerThread{0};
  std::thread maker([&] {
    makerThread = static_cast<pid_t>(syscall(SYS_gettid));
    m_manager->GetPPTController();
  });
  ASSERT_TRUE(PumpUntil([&] { return makerThread != 0 && WaitsOnALock(makerThread); }));

  auto ended = std::async(std::launch::async, [this] { Office().OfficeTerminated(); });
  const bool returned = ended.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  quitting.unlock();
  maker.join();
  ended.wait();
  EXPECT_TRUE(returned) << "the office's end waited for the manager, which waited for the controller lock";
  ASSERT_TRUE(PumpUntil([&] { return Count(kHostHiddenCommand) == 1; }));
}

TEST_F(OfficeEventsTest, ANewDocumentAskedForInAnotherDocumentIsMadeByTheControlWorker) {
  g_bPPTEmbedded = true;  // the frame took the office in: the control worker runs commands
  std::wstring title;
  ASSERT_EQ(Office().NewDocument(title, 0, 1), 1);
  ASSERT_TRUE(PumpUntil([&] { return Count(2033) == 1; }));
  UNO::IUNOUIDocument* other = nullptr;
  {
    std::lock_guard<std::recursive_mutex> held(g_csPPTController);
    other = OfficeState().application->GetActiveDocument();
  }
  ASSERT_NE(other, nullptr);
  if (std::wstring(other->GetKey()) == OfficeState().CurrentKey()) {
    GTEST_SKIP() << "the headless office keeps the program's document active";
  }
  other->GetFrame()->Dispatch(L"private:factory/simpress?slot=6686", nullptr, 0);
  EXPECT_TRUE(PumpUntil([&] { return Count(2033) == 2; })) << "command 54 made one more document";
  EXPECT_TRUE(Operations().empty());
}

TEST_F(OfficeEventsTest, ASelectedSlideIsReportedOncePerChangeAndShowsItsTagWindows) {
  auto windows = std::make_shared<CTagWindows>();
  SetPPTNeighbours(windows);
  UNO::IUNOUIDocument* document = CurrentDocument();
  for (const wchar_t* description : {L"[CEF]https://pages.example/q1", L"[VR]tour.vr"}) {
    Held<UNO::IDrawPage> slide(document->InsertSlide(-1));
    const fs::path picture = Home() / "tag.png";
    WritePicture(picture);
    const UNO::Pair size{2000, 2000}, position{1000, 1000};
    Held<UNO::IShape> shape(slide->InsertPicture(picture.wstring().c_str(), &size, &position));
    ASSERT_NE(shape.pointer, nullptr);
    shape->SetDescription(description);
  }
  auto selected = [&] {
    std::vector<intptr_t> numbers;
    for (const SOperation& op : Operations()) {
      if (op.code == 8) numbers.push_back(op.value);
    }
    return numbers;
  };
  // The office reports each change of the editor's slide; the program asks for it once per view.
  Office().RegisterPropertyChange();
  std::vector<intptr_t> expected;
  for (int number : {2, 2, 3, 1}) {
    EXPECT_EQ(m_controller->PresentationGoto(number), 1);
    if (expected.empty() || expected.back() != number) expected.push_back(number);
    ASSERT_TRUE(PumpUntil([&] { return selected().size() >= expected.size(); })) << "slide " << number;
  }
  // A later post arrives after any report of the repeated slide.
  Office().DispatcherSave();
  ASSERT_TRUE(PumpUntil([&] { return Count(kHostSaveCommand) == 1; }));
  EXPECT_EQ(selected(), expected) << "the same slide twice is reported once";
  const std::vector<std::string> seen = windows->Seen();
  EXPECT_NE(std::find(seen.begin(), seen.end(), "ShowExercises(https://pages.example/q1)"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "ShowClassroom(tour.vr,3)"), seen.end());
}

}  // namespace
}  // namespace orva::test
