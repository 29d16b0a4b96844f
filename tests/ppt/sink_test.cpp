// The event sink as the host drives it: the controller opens, creates, saves
// and shows, the host raises its events on its own thread, and the frame's
// stand-ins see event 1003 and the slide-show commands.
#include "ppt/sink/ppt_event_handler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <map>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/events/posted_payload.h"
#include "core/text/program_paths.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window_placement.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "tests/core/ui_pump.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/ppt/recording_neighbours.h"
#include "tests/support/program_folder.h"
#include "tests/ppt/shared_host_state.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// The frame as the sink reaches it: its window for the show commands, and its way out.
class CSinkNeighbours : public CRecordingNeighbours {
 public:
  HWND MainFrameWindow() override { return frame; }
  void RequestOrderlyExit() override { ++exits; }
  HWND frame = nullptr;
  std::atomic<int> exits{0};
};

// The program's own controllers, as the manager makes them for the presentation host.
class CHostControllers : public IPPTControllerFactory {
 public:
  std::unique_ptr<CPPTController> CreateController(int) override { return std::make_unique<CPPTComController>(); }
};

struct SOperation {
  int operation = 0;
  int fromFile = 0;  // op 3; the active flag of op 4; the index of op 8
  std::wstring first;
  std::wstring second;
};

// The frame's handler of event 1003: keeps what each operation carried and frees its stream.
struct COperations {
  bool OnEvent(SEventRecord* record) {
    SOperation seen;
    seen.operation = static_cast<int>(record->first);
    auto* stream = reinterpret_cast<CByteStream*>(record->second);
    if (seen.operation == 3) {
      seen.fromFile = stream->ReadInt();
      seen.first = stream->ReadWString();
      seen.second = stream->ReadWString();
    } else if (seen.operation == 4) {
      seen.first = stream->ReadWString();
      seen.fromFile = stream->ReadInt();
    } else if (seen.operation == 8) {
      seen.fromFile = static_cast<int>(record->second);
      stream = nullptr;
    }
    delete stream;
    list.push_back(seen);
    return true;
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const SOperation& op : list) codes.push_back(op.operation);
    return codes;
  }
  std::vector<SOperation> list;
};

struct SShowSlide {
  int32_t position = 0;
  std::vector<std::wstring> overlays;
};

class SinkTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetSharedHostState();
    bus->SetMainWindow(m_bus.Window());
    bus->Subscribe(event_id::kPresentationOperation, MakeEventDelegate(&operations, &COperations::OnEvent));
    neighbours->frame = CreateScriptedWindow(&m_frameHandler, L"OrvaSinkFrame");
    g_hPPTHostWnd = neighbours->frame;
    m_webHost = CreateScriptedWindow(&m_webHostHandler, L"CEFOCX");
    SetPPTNeighbours(neighbours);
    CPPTComController::SetEventSink(sink);
    CPresentationHost::Install();
    host = CPresentationHost::Running();
    controller = std::make_unique<CPPTComController>();
    manager = std::make_unique<CPPTControllerManager>(0, std::make_shared<CHostControllers>());
    sink->SetManager(manager.get());
    ASSERT_TRUE(controller->AdviseEventSink());
    app = host->Application();
  }
  void TearDown() override {
    sink->StopMonitorThread();
    controller.reset();
    CPresentationHost::Uninstall();
    CPPTComController::SetEventSink(nullptr);
    manager.reset();
    sink->SetManager(nullptr);
    bus->Unsubscribe(event_id::kPresentationOperation, MakeEventDelegate(&operations, &COperations::OnEvent));
    bus->SetMainWindow(nullptr);
    DestroyWindow(m_webHost);
    DestroyWindow(neighbours->frame);
    SetPPTNeighbours(nullptr);
    g_hSlideShowWnd = nullptr;
    g_hPPTHostWnd = nullptr;
    ProgramFolderTest::TearDown();
  }
  std::wstring SavedFile(const std::string& name) {
    _Presentation made = app.GetPresentations().Add();
    made.GetSlides().Add(1, ppLayoutBlank);
    made.SaveAs(FromFsPath(Root() / name));
    made.Close();
    PumpUntil([] { return true; });
    operations.list.clear();
    return FromFsPath(Root() / name);
  }
  bool WaitForOperation(int code) {
    return PumpUntil([&] {
      const std::vector<int> codes = operations.Codes();
      return std::find(codes.begin(), codes.end(), code) != codes.end();
    });
  }
  std::wstring GuidOf(_Presentation presentation) { return presentation.GetTags().Item(L"GUID"); }

  CEventBus* bus = CEventBus::GetInstance();
  std::shared_ptr<CPPTEventHandler> sink = std::make_shared<CPPTEventHandler>();
  std::shared_ptr<CSinkNeighbours> neighbours = std::make_shared<CSinkNeighbours>();
  // The manager's clock where a test holds it still; it outlives the manager.
  std::atomic<DWORD> managerClock{0};
  std::unique_ptr<CPPTControllerManager> manager;
  std::shared_ptr<CPresentationHost> host;
  std::unique_ptr<CPPTComController> controller;
  _Application app;
  COperations operations;
  std::map<WPARAM, std::vector<LPARAM>> commands;  // WM_COMMAND to the frame, by command
  size_t Commands(WPARAM command) { return commands[command].size(); }
  std::vector<SShowSlide> shownSlides;
  std::vector<UINT> webHostMessages;

 private:
  CFrameStandIn m_bus;
  HWND m_webHost = nullptr;
  WindowHandler m_frameHandler = [this](HWND window, UINT message, WPARAM wParam,
                                        LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_COMMAND) return std::nullopt;
    commands[wParam].push_back(lParam);
    if (wParam == kShowSlideCommand) {
      std::unique_ptr<CByteStream> stream = TakePostedPayload<CByteStream>(window, lParam);
      if (!stream) return 0;
      SShowSlide shown;
      shown.position = stream->ReadInt();
      const int count = stream->ReadInt();
      for (int i = 0; i < count; ++i) {
        shown.overlays.push_back(stream->ReadWString());
        for (int edge = 0; edge < 4; ++edge) stream->ReadInt();
      }
      shownSlides.push_back(shown);
    }
    return 0;
  };
  WindowHandler m_webHostHandler = [this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message >= 1006 && message <= 1018) webHostMessages.push_back(message);
    return std::nullopt;
  };
};

TEST_F(SinkTest, TheProgramsOwnOpenIsAdoptedQuietlyAndAnotherOpenIsAnnounced) {
  const std::wstring file = SavedFile("lesson.pptx");
  ASSERT_EQ(controller->Open(file.c_str(), 0, 0), 1);
  ASSERT_TRUE(WaitForOperation(7));
  _Presentation own = app.GetActivePresentation();
  EXPECT_EQ(GuidOf(own).rfind(L"PPT", 0), 0u);
  EXPECT_EQ(GetCurrentPresentationGuid(), GuidOf(own));
  EXPECT_EQ(operations.Codes(), (std::vector<int>{7})) << "no file change for the program's own open";
  EXPECT_EQ(own.GetSaved(), msoTrue) << "the tag does not make it look changed";

  const std::wstring other = SavedFile("other.pptx");
  app.GetPresentations().Open(other);
  ASSERT_TRUE(WaitForOperation(3));
  const SOperation changed = operations.list.front();
  EXPECT_EQ(changed.fromFile, 1);
  EXPECT_EQ(changed.first, GetCurrentPresentationGuid());
  EXPECT_EQ(changed.second, other);
}

TEST_F(SinkTest, AFileTheHostRecoveredIsAnnouncedAndLeftForTheTeacherToSave) {
  const std::wstring file = SavedFile("lesson.pptx");
  g_hPPTWnd = app.GetHWND();
  host->SetCaptionFormat(L"%s [Autosaved] - PowerPoint");
  _Presentation recovered = app.GetPresentations().Open(file);
  ASSERT_TRUE(WaitForOperation(7));
  EXPECT_EQ(operations.Codes(), (std::vector<int>{3, 7}));
  EXPECT_EQ(operations.list.front().second, file);
  EXPECT_EQ(recovered.GetSaved(), msoFalse);
  EXPECT_EQ(recovered.GetTags().Item(L"RECOVERY"), L"") << "consumed";
}

TEST_F(SinkTest, OnA2010HostAFileItsTaskPaneDoesNotNameWasOpenedByTheTeacherAndIsLeftAlone) {
  g_fOfficeVersion = 14.0f;
  std::wstring name;
  ASSERT_TRUE(controller->New(name));  // the sink now knows the host's window
  const std::wstring named = SavedFile("named.pptx");
  const std::wstring other = SavedFile("other.pptx");
  host->ShowTaskPane(named);
  _Presentation reused = app.GetPresentations().Open(other);
  EXPECT_EQ(GuidOf(reused), L"REUSE");
  _Presentation adopted = app.GetPresentations().Open(named);
  ASSERT_TRUE(WaitForOperation(3));
  EXPECT_EQ(operations.Codes(), (std::vector<int>{3, 7})) << "nothing for the reused file";
  EXPECT_EQ(GuidOf(adopted), GetCurrentPresentationGuid());
}

TEST_F(SinkTest, ANewPresentationCarriesCompleteMarksAndASaveIsAnnounced) {
  std::wstring name;
  ASSERT_TRUE(controller->New(name));
  _Presentation created = app.GetActivePresentation();
  EXPECT_EQ(created.GetTags().Item(L"[PLUGINVER]"), L"10");
  EXPECT_EQ(GuidOf(created), GetCurrentPresentationGuid());
  PumpUntil([] { return true; });
  EXPECT_TRUE(operations.list.empty()) << "the program made it: no file change";

  ASSERT_EQ(controller->SaveAs(FromFsPath(Root() / "saved.pptx").c_str(), false, 0), 1);
  ASSERT_TRUE(WaitForOperation(4));
  EXPECT_EQ(operations.list.back().first, FromFsPath(Root() / "saved.pptx"));
  EXPECT_EQ(operations.list.back().fromFile, 1) << "the active presentation was saved";
}

TEST_F(SinkTest, TheShowIsFollowedFromItsBeginThroughItsSlidesToItsEnd) {
  _Presentation presentation = app.GetPresentations().Add();
  for (int i = 1; i <= 12; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
  std::ofstream(Root() / "p.png") << "picture";
  Shapes third = presentation.GetSlides().Item(3).GetShapes();
  for (const wchar_t* text : {L"[VIDEO]/v/a.mp4", L"[VIDEO]/v/b.mp4", L"[3D]/m/heart.zip|0"}) {
    third.AddPicture(FromFsPath(Root() / "p.png"), msoFalse, msoTrue, 10, 10, 100, 100).PutAlternativeText(text);
  }
  // The running flag keeps its old value for a while after it changes; with the
  // clock held still that while lasts however long the show's begin takes to arrive.
  manager->SetTickSource([this] { return managerClock.load(); });
  ASSERT_EQ(controller->Play(0), 1);
  ASSERT_TRUE(PumpUntil([&] { return !commands[kShowBeganCommand].empty(); }));
  EXPECT_EQ(commands[kShowBeganCommand], (std::vector<LPARAM>{12}));
  EXPECT_NE(g_hSlideShowWnd.load(), nullptr);
  EXPECT_EQ(manager->IsSlideShowRunning(), 0) << "the running flag lags its change";
  ASSERT_TRUE(PumpUntil([&] { return webHostMessages.size() >= 3; }));
  EXPECT_EQ(std::vector<UINT>(webHostMessages.begin(), webHostMessages.begin() + 3),
            (std::vector<UINT>{1011, 1018, 1006}))
      << "the page hears of the show in the teacher's language, then of a slide without a web control";

  ASSERT_EQ(controller->Goto(3), 1);
  ASSERT_TRUE(PumpUntil([&] { return shownSlides.size() >= 2; }));
  EXPECT_EQ(shownSlides.back().position, 0x000C0003);
  EXPECT_EQ(shownSlides.back().overlays,
            (std::vector<std::wstring>{L"[VIDEO]/v/a.mp4", L"[VIDEO]/v/b.mp4", L"[3D]/m/heart.zip|0"}));
  EXPECT_EQ(g_nShowSlideIndex.load(), 3);

  ASSERT_EQ(controller->Stop(), 1);
  ASSERT_TRUE(PumpUntil([&] { return !commands[kShowEndedCommand].empty(); }));
  EXPECT_EQ(g_hSlideShowWnd.load(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !webHostMessages.empty(); }));
  EXPECT_EQ(webHostMessages.back(), 1012u);
  const std::vector<std::string> asked = neighbours->Calls();
  EXPECT_NE(std::find(asked.begin(), asked.end(), "Wake(lua_OverPlayPPT)"), asked.end());
}

TEST_F(SinkTest, OnHostsOf2007And2010ThePageHearsOfEverySlideWithoutAWebControl) {
  const struct {
    float version;
    std::vector<UINT> expected;
  } cases[] = {{14.0f, {1006, 1009, 1018}}, {16.0f, {1006}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    g_fOfficeVersion = c.version;
    _Presentation presentation = app.GetPresentations().Add();
    presentation.GetSlides().Add(1, ppLayoutBlank);
    ASSERT_EQ(controller->Play(0), 1);
    ASSERT_TRUE(PumpUntil([&] { return !shownSlides.empty(); }));
    PumpUntil([] { return true; });
    ASSERT_GE(webHostMessages.size(), 2 + c.expected.size());
    EXPECT_EQ(std::vector<UINT>(webHostMessages.begin() + 2, webHostMessages.begin() + 2 + c.expected.size()),
              c.expected);
    ASSERT_EQ(controller->Stop(), 1);
    ASSERT_TRUE(PumpUntil([&] { return g_hSlideShowWnd.load() == nullptr; }));
    presentation.Close();
    webHostMessages.clear();
    shownSlides.clear();
  }
}

TEST_F(SinkTest, AShowStartedByTheHostsKeyCountsOnceItHasBegun) {
  _Presentation presentation = app.GetPresentations().Add();
  for (int i = 1; i <= 2; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
  controller->StartShowsByKeys(true);
  EXPECT_EQ(controller->Play(0), 1);
  ASSERT_TRUE(PumpUntil([&] { return !commands[kShowBeganCommand].empty(); }));
  EXPECT_EQ(commands[kShowBeganCommand], (std::vector<LPARAM>{2}));
  ASSERT_EQ(controller->Stop(), 1);
}

TEST_F(SinkTest, AShowStartedByShiftF5BeginsAtTheSlideBeingEdited) {
  _Presentation presentation = app.GetPresentations().Add();
  for (int i = 1; i <= 3; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
  presentation.GetSlides().Item(2).Select();
  // The frame holds the host's window, as it does once it attached it.
  SetParent(app.GetHWND(), neighbours->frame);
  EXPECT_EQ(controller->Play(1), 1);
  // The show opens on the first slide and then goes to the edited one: wait for that one.
  ASSERT_TRUE(PumpUntil([&] {
    return !commands[kShowBeganCommand].empty() && !shownSlides.empty() && shownSlides.back().position == 0x00030002;
  })) << "slide 2 of 3";
  EXPECT_EQ(commands[kShowBeganCommand], (std::vector<LPARAM>{3}));
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0) << "Shift is up again";
  ASSERT_EQ(controller->Stop(), 1);
  SetParent(app.GetHWND(), nullptr);
}

TEST_F(SinkTest, KeysThatReachNoShowCountAsNoStart) {
  _Presentation presentation = app.GetPresentations().Add();
  presentation.GetSlides().Add(1, ppLayoutBlank);
  // Wherever the keys land, the host cannot start the show.
  host->InjectFault(L"SlideShowSettings.Run", HOST_E_FAIL, L"no show");
  EXPECT_EQ(controller->Play(1), 0);
  EXPECT_TRUE(commands[kShowBeganCommand].empty());
}

TEST_F(SinkTest, SelectingTheSameSlideTwiceAnnouncesItOnce) {
  _Presentation presentation = app.GetPresentations().Add();
  for (int i = 1; i <= 3; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
  PumpUntil([] { return true; });
  operations.list.clear();
  presentation.GetSlides().Item(2).Select();
  presentation.GetSlides().Item(2).Select();
  presentation.GetSlides().Item(1).Select();
  ASSERT_TRUE(PumpUntil([&] { return operations.list.size() >= 2; }));
  PumpUntil([] { return true; });
  std::vector<int> selected;
  for (const SOperation& op : operations.list) {
    if (op.operation == 8) selected.push_back(op.fromFile);
  }
  EXPECT_EQ(selected, (std::vector<int>{2, 1}));
}

TEST_F(SinkTest, OverlaysEndAtTheResourceThatCoversTheSlide) {
  _Presentation presentation = app.GetPresentations().Add();
  _Slide slide = presentation.GetSlides().Add(1, ppLayoutBlank);
  std::ofstream(Root() / "p.png") << "picture";
  Shapes shapes = slide.GetShapes();
  shapes.AddShape(1, 0, 0, 10, 10).PutAlternativeText(L"[VIDEO] not a picture");
  for (const wchar_t* text : {L"[3D]/m/a.zip|0", L"[VIDEO]/v/a.mp4"}) {
    shapes.AddPicture(FromFsPath(Root() / "p.png"), msoFalse, msoTrue, 0, 0, 50, 50).PutAlternativeText(text);
  }
  std::vector<SSlideOverlay> overlays;
  EXPECT_EQ(CPPTEventHandler::ScanSlideOverlays(slide, overlays), L"[3D]/m/a.zip|0");
  ASSERT_EQ(overlays.size(), 1u);
}

class MonitorTest : public SinkTest {
 protected:
  // A presentation the teacher opened and then closed inside the host: the host stays visible with nothing open.
  void OpenAndCloseInsideTheHost() {
    app.GetPresentations().Add().Close();
    ASSERT_TRUE(PumpUntil([] { return g_nPPTOpenCount.load() <= 0; }));
  }
  bool IsTopmost(HWND window) const { return (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
  // Front first, as the window layer stacks the top-level windows.
  size_t StackPlace(HWND window) const {
    const std::vector<HWND> stack = EnumeratedWindows();
    return static_cast<size_t>(std::find(stack.begin(), stack.end(), window) - stack.begin());
  }
  // The monitor acts on its fourth idle pass; some seconds more show that it did not.
  void ObserveFor(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    PumpUntil([&] { return std::chrono::steady_clock::now() >= until; });
  }
};

TEST_F(MonitorTest, AnIdleVisibleHostIsHiddenOnceAndTheFrameTold) {
  OpenAndCloseInsideTheHost();
  ASSERT_TRUE(PumpUntil([&] { return Commands(kHostHiddenCommand) == 1; }));
  EXPECT_FALSE(IsWindowVisible(app.GetHWND()));
  EXPECT_EQ(g_nPPTOpenCount.load(), -1);
  ShowWindow(app.GetHWND(), SW_SHOW);
  ObserveFor(std::chrono::milliseconds(2500));
  EXPECT_EQ(Commands(kHostHiddenCommand), 1u) << "not again until the host is used again";
}

TEST_F(MonitorTest, AHostWithADialogOrFailingCallsIsLeftAlone) {
  OpenAndCloseInsideTheHost();
  const HWND owned = host->OpenDialog(L"Owned", {}, L"", true);
  ObserveFor(std::chrono::milliseconds(3000));
  EXPECT_EQ(Commands(kHostHiddenCommand), 0u) << "the host shows a dialog of its own";
  SendMessage(owned, WM_CLOSE, 0, 0);
  host->InjectFault(L"Presentations.GetCount", HOST_E_FAIL, L"busy");
  ObserveFor(std::chrono::milliseconds(3000));
  EXPECT_EQ(Commands(kHostHiddenCommand), 0u) << "a host that does not answer may still be working";
  EXPECT_TRUE(IsWindowVisible(app.GetHWND()));
}

TEST_F(MonitorTest, TheWatcherAnswersOnlyTheFontQuestionAndBringsTheRestForward) {
  _Presentation open = app.GetPresentations().Add();
  const HWND font = host->OpenDialog(L"Microsoft PowerPoint", {L"是(&Y)", L"否(&N)"}, L"是否仍使用该字体?", false);
  const HWND video = host->OpenDialog(L"插入视频文件", {}, L"", false);
  const HWND warning = host->OpenDialog(L"警告", {L"我可以识别此内容。允许播放。", L"继续"}, L"", false);
  const HWND notice = host->OpenDialog(L"Microsoft PowerPoint 安全声明", {}, L"", false);
  ASSERT_TRUE(PumpUntil([&] { return !host->DialogAnswers(font).empty(); }));
  EXPECT_EQ(host->DialogAnswers(font), (std::vector<std::wstring>{L"否(&N)"})) << "the font stays as it is";
  ASSERT_TRUE(PumpUntil([&] { return IsTopmost(video); }));
  ObserveFor(std::chrono::milliseconds(3500));
  EXPECT_TRUE(host->DialogAnswers(warning).empty()) << "active content is the teacher's decision";
  EXPECT_TRUE(host->DialogAnswers(notice).empty()) << "so is the security notice";
  EXPECT_TRUE(IsWindow(warning) && IsWindow(notice));
}

TEST_F(MonitorTest, AnInsertDialogIsMadeTopmostOnlyOnce) {
  app.GetPresentations().Add();
  const HWND video = host->OpenDialog(L"插入视频文件", {}, L"", false);
  ASSERT_TRUE(PumpUntil([&] { return IsTopmost(video); }));
  SetWindowPos(video, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ObserveFor(std::chrono::milliseconds(2500));
  EXPECT_FALSE(IsTopmost(video)) << "the same dialog is not touched again";
  EXPECT_TRUE(host->DialogAnswers(video).empty());
}

TEST_F(MonitorTest, WarningAndNoticeComeInFrontOfTheFrameAndStayUnanswered) {
  // Opened before any presentation, so the monitor first meets them behind the frame.
  const HWND warning = host->OpenDialog(L"警告", {L"我可以识别此内容。允许播放。", L"继续"}, L"", false);
  const HWND notice = host->OpenDialog(L"Microsoft PowerPoint 安全声明", {}, L"", false);
  SetWindowPos(neighbours->frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  ASSERT_LT(StackPlace(neighbours->frame), StackPlace(warning));
  ASSERT_LT(StackPlace(neighbours->frame), StackPlace(notice));
  app.GetPresentations().Add();
  // In front and, once brought there, not kept on top.
  const auto inFront = [&](HWND dialog) {
    return StackPlace(dialog) < StackPlace(neighbours->frame) && !IsTopmost(dialog);
  };
  ASSERT_TRUE(PumpUntil([&] { return inFront(warning) && inFront(notice); }));
  EXPECT_TRUE(host->DialogAnswers(warning).empty());
  EXPECT_TRUE(host->DialogAnswers(notice).empty());
}

TEST_F(MonitorTest, AVanishedHostEndsTheProgramInOrderOnceEvenAfterItWasHidden) {
  OpenAndCloseInsideTheHost();
  ASSERT_TRUE(PumpUntil([&] { return Commands(kHostHiddenCommand) == 1; }));
  host->Disconnect();
  ASSERT_TRUE(PumpUntil([&] { return neighbours->exits.load() == 1; }));
  ObserveFor(std::chrono::milliseconds(2500));
  EXPECT_EQ(neighbours->exits.load(), 1);
  EXPECT_EQ(Commands(kHostHiddenCommand), 1u);
}

TEST_F(MonitorTest, StoppingTheMonitorDoesNotWaitForTheCallLock) {
  app.GetPresentations().Add();
  std::atomic<bool> held{false};
  std::atomic<bool> release{false};
  std::thread holder([&] {
    std::lock_guard<std::recursive_mutex> lock(g_csPPTController);
    held = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ObserveFor(std::chrono::milliseconds(1200));  // the monitor now waits for the lock in its pass
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(sink->StopMonitorThread(), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  release = true;
  holder.join();
  EXPECT_EQ(sink->StopMonitorThread(), 0) << "none runs now";
}

}  // namespace
}  // namespace orva::test
