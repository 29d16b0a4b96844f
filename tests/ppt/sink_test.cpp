// The event sink as the host drives it: the controller opens, creates, saves
// and shows, the host raises its events on its own thread, and the frame's
// stand-ins see event 1003 and the slide-show commands.
#include "ppt/sink/ppt_event_handler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/text/program_paths.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "tests/core/ui_pump.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/ppt/recording_controller.h"
#include "tests/ppt/recording_neighbours.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// The frame as the sink reaches it: its window for the show commands.
class CSinkNeighbours : public CRecordingNeighbours {
 public:
  HWND MainFrameWindow() override { return frame; }
  HWND frame = nullptr;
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
    manager = std::make_unique<CPPTControllerManager>(0, std::make_shared<CRecordingFactory>());
    sink->SetManager(manager.get());
    CPPTComController::SetEventSink(sink);
    CPresentationHost::Install();
    host = CPresentationHost::Running();
    controller = std::make_unique<CPPTComController>();
    ASSERT_TRUE(controller->AdviseEventSink());
    app = host->Application();
  }
  void TearDown() override {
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

}  // namespace
}  // namespace orva::test
