// The frame's side of the packaging driver: an unpacked presentation opens
// through the presentation control, a pack is shown in its folder by the
// desktop's opener, and the end of a run reaches the main window as 10030.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "app/frame/frame_package_host.h"
#include "cloud/package/ppt_package.h"
#include "core/text/program_paths.h"
#include "platform/win/shell_execute.h"
#include "tests/app/frame/routing/routing_fixture.h"
#include "tests/cloud/package/pack_doubles.h"
#include "tests/support/procedure_window.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

// Runs on for the life of the process without a reset, so a test compares it with a value read
// just before its own step.
std::atomic<int> g_packDoneCloses{0};

LRESULT MainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPackDoneCloseMessage) ++g_packDoneCloses;
  return DefWindowProc(window, message, wParam, lParam);
}

class FramePackageHostTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    PresentationControlSlot::Install(&m_control);
    s_main = m_main.Window();
  }
  void TearDown() override {
    // The opener and the control slot outlive the fixture, so both are emptied here, while
    // m_control still exists; otherwise the slot would keep pointing at a destroyed object.
    orva::win::SetDesktopOpener(L"");
    PresentationControlSlot::Install(nullptr);
    s_main = nullptr;
    ProgramFolderTest::TearDown();
  }
  static HWND MainWindow() { return s_main; }

  static inline HWND s_main = nullptr;
  CRecordingPresentationControl m_control;
  CProcedureWindow m_main{L"FramePackageHostMain", &MainProcedure};
  // Built before SetUp has filled s_main, so the host is given a function to ask for the window
  // later; a static function has no fixture to read, hence the static handle.
  CFramePackageHost m_host{&FramePackageHostTest::MainWindow};
};

TEST_F(FramePackageHostTest, AnUnpackedPresentationOpensThroughThePresentationControl) {
  CRecordingQueue queue;
  CRecordingDialogs dialogs;
  CPPTPackage package(queue, dialogs, m_host);
  package.Unpack(L"/d/course.zvpx");
  queue.Run(1, -1, L"/cache/PPTTemp/md5/course.pptx");
  EXPECT_EQ(m_control.calls, (std::vector<std::string>{"OpenPPT(/cache/PPTTemp/md5/course.pptx)"}));
}

TEST_F(FramePackageHostTest, APackIsShownInItsFolderAndTheRunsEndReachesTheMainWindow) {
  const std::filesystem::path opener = Root() / "programs" / "xdg-open";
  std::filesystem::create_directories(opener.parent_path());
  // The recorder runs under the opener's name, and RecordsOf finds its arguments by that name.
  CopyProgram(ToolsFolder() / "orva_recorder", opener);
  orva::win::SetDesktopOpener(opener.wstring());
  std::filesystem::create_directories(Root() / "packs");
  // lesson.zvpx is not created: the opener is expected to get the folder part alone, Root()/packs,
  // as its first argument.
  m_host.ShowPackInFolder(FromFsPath(Root() / "packs" / "lesson.zvpx"));
  std::vector<Json::Value> records;
  ASSERT_TRUE(PumpMessagesUntil([&] { return !(records = RecordsOf("xdg-open")).empty(); }, 30000));
  EXPECT_EQ(records[0]["argv"][1].asString(), (Root() / "packs").string());

  // The message is posted, so the count moves once the queue is pumped, not when the call returns.
  const int before = g_packDoneCloses;
  m_host.PostPackDoneClose();
  EXPECT_TRUE(PumpMessagesUntil([&] { return g_packDoneCloses == before + 1; }));
}

}  // namespace
}  // namespace orva::test
