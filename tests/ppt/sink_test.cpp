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
#include "core/text/program_paths.h"
#include "platform/win/window_placement.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "tests/core/ui_pump.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/ppt/recording_neighbours.h"
#include "tests/support/program_folder.h"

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
    g_hPPTWnd = nullptr;
    g_hSlideShowWnd = nullptr;
    g_fOfficeVersion = 0.0f;
    g_nPPTAction = PPTActionNone;
    SetCurrentPresentationGuid(L"");
    SetSlideShowMonitorSize(1920, 1080);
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
  WindowHandler m_frameHandler = [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_COMMAND) return std::nullopt;
    commands[wParam].push_back(lParam);
    if (wParam == kShowSlideCommand) {
      std::unique_ptr<CByteStream> stream(reinterpret_cast<CByteStream*>(lParam));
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
  ASSERT_EQ(controller->Play(0), 1);
  ASSERT_TRUE(PumpUntil([&] { return !commands[kShowBeganCommand].empty(); }));
  EXPECT_EQ(commands[kShowBeganCommand], (std::vector<LPARAM>{12}));
  EXPECT_NE(g_hSlideShowWnd.load(), nullptr);
  EXPECT_EQ(manager->IsSlideShowRunning(), 0) << "the running flag lags its change";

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

TEST_F(SinkTest, AShowStartedByTheHostsKeyCountsOnceItHasBegun) {
  _Presentation presentation = app.GetPresentations().Add();
  for (int i = 1; i <= 2; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
  controller->StartShowsByKeys(true);
  EXPECT_EQ(controller->Play(0), 1);
  ASSERT_TRUE(PumpUntil([&] { return !commands[kShowBeganCommand].empty(); }));
  EXPECT_EQ(commands[kShowBeganCommand], (std::vector<LPARAM>{2}));
  ASSERT_EQ(controller->Stop(), 1);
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

// A dialog of the host's, as the watcher finds it: a top-level window with a
// text and buttons, recording what it was asked.
class CHostDialog {
 public:
  CHostDialog(const wchar_t* title, const wchar_t* text, std::vector<const wchar_t*> buttons, HWND owner = nullptr) {
    m_window = CreateScriptedWindow(&m_handler, L"OrvaHostDialog", title, (owner ? WS_POPUP : 0) | WS_VISIBLE, owner);
    CreateScriptedWindow(&m_handler, L"MSOUNISTAT", text, WS_CHILD | WS_VISIBLE, m_window);
    for (const wchar_t* caption : buttons) {
      m_buttons.emplace_back(caption, CreateScriptedWindow(&m_handler, L"Button", caption, WS_CHILD, m_window));
    }
  }
  ~CHostDialog() { DestroyWindow(m_window); }
  HWND Window() const { return m_window; }
  std::vector<std::wstring> Asked() {
    std::lock_guard<std::mutex> held(m_lock);
    return m_asked;
  }
  bool IsTopmost() const { return (GetWindowLong(m_window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

 private:
  std::mutex m_lock;
  std::vector<std::wstring> m_asked;
  std::vector<std::pair<std::wstring, HWND>> m_buttons;
  HWND m_window = nullptr;
  WindowHandler m_handler = [this](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    std::lock_guard<std::mutex> held(m_lock);
    if (message == WM_CLOSE) m_asked.push_back(L"close");
    if (message == BM_CLICK) {
      for (const auto& [caption, button] : m_buttons) {
        if (button == window) m_asked.push_back(caption);
      }
    }
    return message == WM_CLOSE ? std::optional<LRESULT>(0) : std::nullopt;
  };
};

class MonitorTest : public SinkTest {
 protected:
  // A presentation the teacher opened and then closed inside the host: the host stays visible with nothing open.
  void OpenAndCloseInsideTheHost() {
    app.GetPresentations().Add().Close();
    ASSERT_TRUE(PumpUntil([] { return g_nPPTOpenCount.load() <= 0; }));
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
  {
    CHostDialog owned(L"Owned", L"", {}, app.GetHWND());
    ObserveFor(std::chrono::milliseconds(3000));
    EXPECT_EQ(Commands(kHostHiddenCommand), 0u) << "the host shows a dialog of its own";
  }
  host->InjectFault(L"Presentations.GetCount", HOST_E_FAIL, L"busy");
  ObserveFor(std::chrono::milliseconds(3000));
  EXPECT_EQ(Commands(kHostHiddenCommand), 0u) << "a host that does not answer may still be working";
  EXPECT_TRUE(IsWindowVisible(app.GetHWND()));
}

TEST_F(MonitorTest, TheWatcherAnswersOnlyTheFontQuestionAndBringsTheRestForward) {
  _Presentation open = app.GetPresentations().Add();
  CHostDialog font(L"Microsoft PowerPoint", L"是否仍使用该字体?", {L"是(&Y)", L"否(&N)"});
  CHostDialog video(L"插入视频文件", L"", {});
  CHostDialog warning(L"警告", L"", {L"我可以识别此内容。允许播放。", L"继续"});
  CHostDialog notice(L"Microsoft PowerPoint 安全声明", L"", {});
  ASSERT_TRUE(PumpUntil([&] { return !font.Asked().empty(); }));
  EXPECT_EQ(font.Asked().front(), L"否(&N)");
  ASSERT_TRUE(PumpUntil([&] { return video.IsTopmost(); }));
  ObserveFor(std::chrono::milliseconds(3500));
  EXPECT_TRUE(warning.Asked().empty()) << "active content is the teacher's decision";
  EXPECT_TRUE(notice.Asked().empty()) << "so is the security notice";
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
