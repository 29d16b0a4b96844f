// What packing and unpacking answer when something is in the way: a final
// presentation, an unreadable file, a cancel, a helper that fails, a window
// thread that is itself waiting for the call lock, and packs that are not
// what they claim.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/text/string_convert.h"
#include "platform/maker/unpaxo/folder_packer.h"
#include "platform/win/window.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/pack/presentation_packer.h"
#include "ppt/pack/presentation_unpacker.h"
#include "tests/platform/maker/unpaxo/archive_builder.h"
#include "tests/ppt/pack/pack_fixture.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// A window of the test thread that keeps the state of every progress report
// and may cancel the job at a state.
class CProgressWindow {
 public:
  // Passes itself as the creation parameter so that Procedure can find the object. The window
  // belongs to the creating thread, and reports are only handled while that thread pumps messages.
  CProgressWindow() {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = &Procedure;
    windowClass.lpszClassName = L"PackProgressTest";
    RegisterClassEx(&windowClass);
    m_window = CreateWindowEx(0, L"PackProgressTest", L"", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, this);
  }
  ~CProgressWindow() { DestroyWindow(m_window); }
  HWND Window() const { return m_window; }
  std::vector<int> states;
  int cancelAtState = -1;

 private:
  // The object's address is stored on WM_NCCREATE; a message that comes earlier finds no object
  // and goes to the default procedure.
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtr(window, GWLP_USERDATA,
                       reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams));
    }
    auto* self = reinterpret_cast<CProgressWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (message == kPackProgressMessage && self != nullptr) {
      // The message carries the job's address and not a copy, so the job must live until the last
      // report is handled. The tests keep it in a local variable that outlasts the worker.
      auto* job = reinterpret_cast<PackJob*>(wParam);
      self->states.push_back(job->m_nState);
      // The flag is set while the report is handled; the operation itself has to notice it and
      // stop.
      if (job->m_nState == self->cancelAtState) job->m_bCancel = true;
      return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
  }
  HWND m_window = nullptr;
};

class PackResultsTest : public PackTest {
 protected:
  // Runs the operation on a worker, as the pack queue does, while this thread serves the window.
  int OnWorker(const std::function<int()>& operation) {
    // The flag is atomic because both threads use it at once. The result can be a plain int, since
    // it is read only after the join.
    std::atomic<bool> done{false};
    int result = 0;
    std::thread worker([&] {
      result = operation();
      done = true;
    });
    const bool finished = PumpMessagesUntil([&] { return done.load(); }, 60000);
    // The join also follows a timeout, because destroying a thread that was not joined ends the
    // program.
    worker.join();
    EXPECT_TRUE(finished);
    // Handles reports that were still queued when the worker ended, so the recorded states are
    // complete before the caller compares them.
    PumpWindowMessages();
    return result;
  }
};

// The missing work folder shows that the check for a final presentation comes before the pack
// creates anything on disk.
TEST_F(PackResultsTest, AFinalPresentationGives10BeforeAnyFolderExists) {
  g_fOfficeVersion = 16.0f;
  Deck(1, "lesson/final.pptx").PutFinal(msoTrue);
  PackJob job;
  EXPECT_EQ(Pack(job, At("lesson/final.pptx")), kPackFinal);
  EXPECT_FALSE(std::filesystem::exists(WorkFolder()));
}

// The video exists but cannot be read, which stops the pack, unlike a missing file, which is
// merely left out. The readable model on slide 1 comes before it, so an empty pack folder shows
// that all files are checked before the first copy.
TEST_F(PackResultsTest, AnUnreadableVideoOnAPluginSlideGives50AndCopiesNothing) {
  Deck(2, "lesson/deck.pptx");
  // The kernel refuses to read this file even to the superuser.
  std::filesystem::create_symlink("/proc/sys/vm/drop_caches", Root() / "lesson" / "locked.mp4");
  AddControl(SlideAt(2), L"QZPlayer.1", 26, L"locked.mp4");
  AddPicture(SlideAt(1), L"[3D]" + File("m/model.zip"));
  SlideAt(2).GetTags().Add(L"[PLUGIN]", L"[PLUGIN]");
  PackJob job;
  EXPECT_EQ(Pack(job, At("lesson/deck.pptx")), kPackUnreadable);
  // The failed file is listed as the link is written on the slide, not as the full path it
  // resolves to.
  EXPECT_EQ(job.m_vecFailedFiles, std::vector<std::wstring>{L"locked.mp4"});
  ASSERT_TRUE(std::filesystem::exists(WorkFolder()));
  for (const auto& folder : std::filesystem::directory_iterator(WorkFolder())) {
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "no copy is made";
  }
}

// A deck of two slides gives one Counted report, two Working reports and one Zipping report. The
// second run sets the cancel flag at the first Working report, when the pack folder already has
// content.
TEST_F(PackResultsTest, ProgressStatesComeInOrderAndACancelGives100) {
  Deck(2, "lesson/deck.pptx");
  CProgressWindow window;
  PackJob job;
  EXPECT_EQ(OnWorker([&] { return Pack(job, At("lesson/deck.pptx"), window.Window()); }), kPackWritten);
  EXPECT_EQ(window.states, (std::vector<int>{kPackStateCounted, kPackStateWorking, kPackStateWorking,
                                             kPackStateZipping}));
  EXPECT_EQ(job.m_nResult.load(), 2);

  window.states.clear();
  window.cancelAtState = kPackStateWorking;
  PackJob cancelled;
  EXPECT_EQ(OnWorker([&] { return Pack(cancelled, At("lesson/deck.pptx"), window.Window()); }), kPackCancelled);
  EXPECT_FALSE(std::filesystem::is_empty(WorkFolder())) << "the pack folder stays";
}

// The pack reports to this thread's window while this thread is blocked on the lock that the pack
// holds. If the pack waited for its reports to be answered, neither thread could go on and the
// test would hang.
TEST_F(PackResultsTest, AWindowThreadWaitingForTheCallLockHoldsNoPackUp) {
  Deck(1, "lesson/deck.pptx");
  CProgressWindow window;
  PackJob job;
  std::atomic<int> result{1};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    result = Pack(job, At("lesson/deck.pptx"), window.Window());
    done = true;
  });
  // Once the pack has reported, it holds the lock; this thread now waits for it without serving the window.
  ASSERT_TRUE(PumpMessagesUntil([&] { return !window.states.empty(); }, 60000));
  { std::lock_guard<std::recursive_mutex> held(g_csPPTController); }
  // A plain join is enough here: the lock could be taken above, and what remains does not depend
  // on this window being served.
  worker.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(result, kPackWritten);
  EXPECT_EQ(job.m_nState.load(), kPackStateZipping);
}

// Removing the link leaves the pack without its zip program. The files are gathered before that
// step, so the folder is already filled when the failure comes.
TEST_F(PackResultsTest, AHelperThatFailsGives7AndKeepsThePackFolder) {
  std::filesystem::remove(Home() / "bin" / "Unpaxo");
  Deck(1, "lesson/deck.pptx");
  PackJob job;
  EXPECT_EQ(Pack(job, At("lesson/deck.pptx")), kPackZipFailed);
  EXPECT_FALSE(std::filesystem::is_empty(WorkFolder()));
}

// The packs fail at different stages: two cannot be extracted as archives, one has an entry that
// leads out of the folder, one holds no presentation, and one holds a .pptx that the host cannot
// open.
TEST_F(PackResultsTest, BadPacksAreRefusedAndLeaveTheFolderAsItWas) {
  Deck(1, "lesson/deck.pptx");
  std::ofstream(Root() / "text.zvpx") << "not a zip";
  std::filesystem::create_directories(Root() / "bad");
  std::ofstream(Root() / "bad" / "notes.txt") << "no presentation here";
  std::string error;
  ASSERT_EQ(orva::unpaxo::PackFolder(Root() / "empty.zvpx", (Root() / "bad").string(), error), 0) << error;
  // From the folder named by the MD5, two steps up lead past PPTTemp to the cloud folder, which is
  // why escaped.txt is looked for there below. The first entry is harmless, yet the whole pack has
  // to be refused.
  BuildArchive(Root() / "evil.zvpx", {{"lesson.pptx", "deck"}, {"../../escaped.txt", "outside"}});
  BuildArchive(Root() / "unreadable.zvpx", {{"lesson.pptx", "no presentation the host can read"}});
  std::filesystem::create_symlink("/proc/sys/vm/drop_caches", Root() / "locked.zvpx");
  const struct {
    const char* pack;
    int result;
  } cases[] = {{"text.zvpx", kUnpackZipFailed},
               {"locked.zvpx", kUnpackZipFailed},
               {"evil.zvpx", kUnpackZipFailed},
               {"empty.zvpx", kUnpackNoPresentation},
               {"unreadable.zvpx", kUnpackOpenFailed}};
  for (const auto& c : cases) {
    PackJob job;
    EXPECT_EQ(Unpack(job, At(c.pack)), c.result) << c.pack;
  }
  EXPECT_FALSE(std::filesystem::exists(WorkFolder() / GetFileMd5(At("text.zvpx"))));
  EXPECT_FALSE(std::filesystem::exists(WorkFolder() / GetFileMd5(At("evil.zvpx"))));
  EXPECT_FALSE(std::filesystem::exists(WorkFolder().parent_path() / "escaped.txt"));
  EXPECT_FALSE(std::filesystem::exists(WorkFolder() / "escaped.txt"));
}

// The pack is made first, since packing needs the application that is then taken away. No folder
// for its MD5 may appear, so the check has to come before extraction.
TEST_F(PackResultsTest, AControllerWithoutItsApplicationGives4) {
  Deck(1, "lesson/deck.pptx");
  PackJob pack;
  ASSERT_EQ(Pack(pack, At("lesson/deck.pptx")), kPackWritten);
  controller->SetApplication(_Application());
  PackJob job;
  EXPECT_EQ(Unpack(job, pack.m_strPath), kUnpackNoApplication);
  EXPECT_FALSE(std::filesystem::exists(WorkFolder() / GetFileMd5(pack.m_strPath)));
}

// The same pack has the same MD5, so the second unpack aims at the folder of the first, where the
// open presentation lies. The marker file would be lost if that folder were emptied and filled
// again.
TEST_F(PackResultsTest, AnAlreadyOpenResultGives51AndNothingIsWritten) {
  Deck(1, "lesson/deck.pptx");
  PackJob pack;
  ASSERT_EQ(Pack(pack, At("lesson/deck.pptx")), kPackWritten);
  PackJob first;
  ASSERT_EQ(Unpack(first, pack.m_strPath), kUnpackSaved);
  app.GetPresentations().Open(first.m_strPath);
  const std::filesystem::path marker = ToFsPath(first.m_strPath).parent_path() / "teacher-notes.txt";
  std::ofstream(marker) << "kept";
  PackJob second;
  EXPECT_EQ(Unpack(second, pack.m_strPath), kUnpackAlreadyOpen);
  EXPECT_TRUE(std::filesystem::exists(marker)) << "nothing was extracted over the open presentation";
}

// Cancels at the first Working report and then opens the file from disk again. The picture must
// still name the original model, because links changed in the host reach the file only through a
// save.
TEST_F(PackResultsTest, ACancelledUnpackClosesThePresentationUnsaved) {
  Deck(2, "lesson/deck.pptx");
  AddPicture(SlideAt(2), L"[3D]" + File("m/model.zip") + L"|1");
  PackJob pack;
  ASSERT_EQ(Pack(pack, At("lesson/deck.pptx")), kPackWritten);
  CProgressWindow window;
  window.cancelAtState = kPackStateWorking;
  PackJob job;
  EXPECT_EQ(OnWorker([&] { return Unpack(job, pack.m_strPath, window.Window()); }), kUnpackCancelled);
  // The one presentation left is the deck the test made; the unpacked one no longer counts.
  EXPECT_EQ(app.GetPresentations().GetCount(), 1) << "closed";
  _Presentation unpacked = app.GetPresentations().Open(job.m_strPath, msoFalse, msoFalse, msoFalse);
  EXPECT_EQ(unpacked.GetSlides().Item(VARIANT::I4(2)).GetShapes().Item(VARIANT::I4(1)).GetAlternativeText(),
            L"[3D]" + At("m/model.zip") + L"|1")
      << "not saved half relinked";
}

// Each row makes one host member fail during a single pack or unpack. The same member can give
// different results: a failing GetSlides is kPackNoSlides when packing and kUnpackHostError when
// unpacking. The good pack is made before any fault is set, so that the unpack rows have something
// to read.
TEST_F(PackResultsTest, HostFailuresGiveTheirResultsAndLeaveNoPresentationOpen) {
  Deck(1, "lesson/deck.pptx");
  PackJob made;
  ASSERT_EQ(Pack(made, At("lesson/deck.pptx")), kPackWritten);
  const struct {
    const wchar_t* member;
    bool unpack;
    int result;
  } cases[] = {
      {L"_Presentation.SaveCopyAs", false, kPackSaveFailed},
      {L"_Presentation.Save", false, kPackWritten},  // the teacher's own save failing is only logged
      {L"_Presentation.GetSlides", false, kPackNoSlides},
      {L"Presentations.Open", true, kUnpackOpenFailed},
      {L"_Presentation.GetSlides", true, kUnpackHostError},
      {L"_Presentation.SaveAs", true, kUnpackSaveFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.member));
    host->InjectFault(c.member, HOST_E_FAIL, L"refused");
    PackJob job;
    EXPECT_EQ(c.unpack ? Unpack(job, made.m_strPath) : Pack(job, At("lesson/deck.pptx")), c.result);
    // Faults are cleared before the checks, which call the host themselves, and before the next
    // row sets its own.
    host->ClearFaults();
    EXPECT_EQ(app.GetPresentations().GetCount(), 1);
    // The action must be back at none after a failure too, not only after success.
    EXPECT_EQ(g_nPPTAction.load(), PPTActionNone);
  }
}

}  // namespace
}  // namespace orva::test
