// The application's windows and command bars, and the document window's
// coordinates and panes.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/pptcom/object_model.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/platform/pptcom/host_test_support.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Keeps the host's windows as records in memory, so a test can read what the host asked for
// without a real window. A handle is the record's one-based position in the list: the first window
// is 1 and sits at index 0, which leaves null free to mean no window. Records are never erased, so
// a handle stays good after its window is destroyed.
class CRecordingWindows : public IHostWindows {
 public:
  struct Window {
    std::wstring className;
    std::wstring title;
    HWND parent;
    bool visible = false;
    bool destroyed = false;
  };
  // The handler and painter are dropped, so no message or paint can reach the host through these
  // windows. Tests that need input use the fixture's host instead.
  HWND CreateHostWindow(const std::wstring& className, const std::wstring& title, HWND parent, HostWindowHandler,
                        HostWindowPainter) override {
    windows.push_back({className, title, parent});
    return reinterpret_cast<HWND>(windows.size());
  }
  HWND CreateOwnedWindow(const std::wstring& className, const std::wstring& title, HWND owner,
                         HostWindowHandler handler) override {
    // The owner goes into the same parent field that a child window uses. Unlike a plain host
    // window, an owned one counts as visible from the start.
    HWND created = CreateHostWindow(className, title, owner, std::move(handler), {});
    windows.back().visible = true;
    return created;
  }
  // The handle must be one that this object gave out; null would turn into an index far past the
  // end of the list.
  void ShowHostWindow(HWND window, bool visible) override { windows[reinterpret_cast<size_t>(window) - 1].visible = visible; }
  void RetitleHostWindow(HWND window, const std::wstring& title) override {
    windows[reinterpret_cast<size_t>(window) - 1].title = title;
  }
  void FocusHostWindow(HWND window) override { focused = window; }
  // Only marks the record, so that a test can still ask about the window after the host has let it
  // go.
  void DestroyHostWindow(HWND window) override { windows[reinterpret_cast<size_t>(window) - 1].destroyed = true; }
  void RepaintHostWindow(HWND) override {}
  // The reference points into the vector and may dangle once another window is created, so read
  // from it at once rather than keep it.
  const Window& Of(HWND window) const { return windows[reinterpret_cast<size_t>(window) - 1]; }
  std::vector<Window> windows;
  HWND focused = nullptr;
};

class ApplicationTest : public PresentationHostTest {};

// The caller keeps its own pointer to the same windows, and through it reads what the host does
// later.
std::shared_ptr<CPresentationHost> HostOnRecordedWindows(const wchar_t* version,
                                                         std::shared_ptr<CRecordingWindows> windows) {
  CHostOptions options;
  options.version = version;
  options.windows = std::move(windows);
  return CPresentationHost::Create(options);
}

TEST(HostWindowsTest, TheHostsWindowsCarryTheirClassesAndParents) {
  // Version 12.0 has a frame class of its own; 14.0 and 16.0 share one.
  struct Case {
    const wchar_t* version;
    const wchar_t* frameClass;
  } cases[] = {{L"12.0", kFrameClass2007}, {L"14.0", kFrameClass}, {L"16.0", kFrameClass}};
  for (const auto& c : cases) {
    auto windows = std::make_shared<CRecordingWindows>();
    auto host = HostOnRecordedWindows(c.version, windows);
    _Application app = host->Application();
    EXPECT_EQ(windows->Of(app.GetHWND()).className, c.frameClass);
    app.PutVisible(msoTrue);
    EXPECT_TRUE(windows->Of(app.GetHWND()).visible);

    _Presentation presentation = app.GetPresentations().Add();
    presentation.GetSlides().Add(1, ppLayoutBlank);
    HWND document = presentation.GetWindows().Item(1).GetHWND();
    EXPECT_EQ(windows->Of(document).className, kDocumentClass);
    // Climbs by recorded parents: the document window sits in the MDI client, and that sits in the
    // frame.
    EXPECT_EQ(windows->Of(windows->Of(document).parent).className, kMdiClientClass);
    EXPECT_EQ(windows->Of(windows->Of(windows->Of(document).parent).parent).className, c.frameClass);
    // The host hands out no handle for this pane here, so it is looked up by its title among the
    // recorded windows.
    const auto thumbnails = std::find_if(windows->windows.begin(), windows->windows.end(), [&](const auto& w) {
      return w.title == kThumbnailsPaneTitle;
    });
    // Has to end the test on failure, because the lines below dereference the iterator.
    ASSERT_NE(thumbnails, windows->windows.end());
    EXPECT_EQ(thumbnails->className, kPaneClass);
    EXPECT_EQ(thumbnails->parent, document);

    HWND show = presentation.GetSlideShowSettings().Run().GetHWND();
    EXPECT_EQ(windows->Of(show).className, kSlideShowClass);
    presentation.GetSlideShowWindow().GetView().Exit();
    EXPECT_TRUE(windows->Of(show).destroyed);
    presentation.Close();
    EXPECT_TRUE(windows->Of(document).destroyed);
  }
}

// The buffer starts zeroed, so a failed call yields an empty string. It holds 63 characters and
// the terminator, and a longer class name would come back cut.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassName(window, name, 64);
  return name;
}

// Runs on the fixture's host, whose windows can be found and queried through the ordinary window
// calls, unlike the recorded ones above.
TEST_F(ApplicationTest, TheHostsWindowsAreRealWindowsOfTheWindowLayer) {
  const HWND frame = app.GetHWND();
  ASSERT_TRUE(IsWindow(frame));
  EXPECT_EQ(ClassOf(frame), kFrameClass);
  EXPECT_FALSE(IsWindowVisible(frame));
  app.PutVisible(msoTrue);
  EXPECT_TRUE(IsWindowVisible(frame));

  _Presentation presentation = app.GetPresentations().Add();
  const HWND document = presentation.GetWindows().Item(1).GetHWND();
  // The walk the program makes to reach the thumbnail pane.
  const HWND mdiClient = FindWindowEx(frame, nullptr, kMdiClientClass, nullptr);
  // A null parent would make the next search run over the top-level windows, so the test stops
  // here if the client is not found.
  ASSERT_TRUE(mdiClient);
  EXPECT_EQ(FindWindowEx(mdiClient, nullptr, kDocumentClass, nullptr), document);
  EXPECT_TRUE(FindWindowEx(document, nullptr, kPaneClass, kThumbnailsPaneTitle));

  presentation.GetSlides().Add(1, ppLayoutBlank);
  const HWND show = presentation.GetSlideShowSettings().Run().GetHWND();
  EXPECT_EQ(FindWindow(kSlideShowClass, nullptr), show);
  presentation.Close();
  // Windows go on the host thread in order; an event raised after has seen them go.
  app.GetPresentations().Add();
  // Closing the presentation takes down its running show as well as its document window, though
  // the show was never ended by itself.
  EXPECT_FALSE(IsWindow(show));
  EXPECT_FALSE(IsWindow(document));
}

TEST(HostCaptionTest, TheFramesCaptionNamesTheActivePresentationInTheHostsForm) {
  // The idle text stands while no presentation is open. Version 12.0 puts the program first and
  // the presentation in brackets; the later ones put the presentation first, and 16.0 also drops
  // the company's name.
  const struct {
    const wchar_t* version;
    const wchar_t* idle;
    const wchar_t* named;
  } cases[] = {{L"12.0", L"Microsoft PowerPoint", L"Microsoft PowerPoint - [Presentation1]"},
               {L"14.0", L"Microsoft PowerPoint", L"Presentation1 - Microsoft PowerPoint"},
               {L"16.0", L"PowerPoint", L"Presentation1 - PowerPoint"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    auto windows = std::make_shared<CRecordingWindows>();
    auto host = HostOnRecordedWindows(c.version, windows);
    _Application app = host->Application();
    EXPECT_EQ(windows->Of(app.GetHWND()).title, c.idle);
    _Presentation first = app.GetPresentations().Add();
    EXPECT_EQ(windows->Of(app.GetHWND()).title, c.named);
    _Presentation second = app.GetPresentations().Add();
    // Adding the second presentation made it the active one, so the caption names Presentation1
    // again only because of this activation.
    first.GetWindows().Item(1).Activate();
    EXPECT_EQ(windows->Of(app.GetHWND()).title, c.named) << "the active one again";
    // The presentation's name takes the place of %s, and the caption changes at once, without
    // another activation.
    host->SetCaptionFormat(L"%s [Autosaved]");
    EXPECT_EQ(windows->Of(app.GetHWND()).title, L"Presentation1 [Autosaved]");
    host->SetCaptionFormat(L"");
    first.Close();
    second.Close();
    // With the last presentation closed there is no name to show, and the caption falls back to
    // the idle text.
    EXPECT_EQ(windows->Of(app.GetHWND()).title, c.idle);
  }
}

// The file is saved and closed first, because only opening an existing file raises the event in
// question. Reading the frame inside the sink shows that the caption is set before the event goes
// out, not merely before Open returns.
TEST_F(ApplicationTest, TheCaptionIsTheFramesOwnTextBeforeASinkHearsOfTheOpen) {
  _Presentation made = app.GetPresentations().Add();
  made.SaveAs(PathIn("lesson.pptx"));
  made.Close();
  std::wstring captionSeen;
  // Runs on the host thread while Open waits for it, so the captured string can be read without a
  // lock once Open has returned.
  sink->React([&](DISPID dispid, std::vector<VARIANT>&) {
    wchar_t text[260] = {};
    if (dispid == kPresentationOpen) GetWindowText(app.GetHWND(), text, 260);
    if (dispid == kPresentationOpen) captionSeen = text;
  });
  app.GetPresentations().Open(PathIn("lesson.pptx"));
  EXPECT_EQ(captionSeen, L"lesson.pptx - PowerPoint");
}

TEST_F(ApplicationTest, DialogsCarryTheirTextAndButtonsAndKeepTheirAnswer) {
  // The last argument decides whether the frame owns the box. With true the frame's last active
  // popup is the box; with false, as for the notice below, it is the frame itself.
  const HWND box = host->OpenDialog(L"Microsoft PowerPoint", {L"是(&Y)", L"否(&N)"}, L"是否仍使用该字体?", true);
  ASSERT_EQ(FindWindow(nullptr, L"Microsoft PowerPoint"), box);
  EXPECT_EQ(GetLastActivePopup(app.GetHWND()), box) << "owned by the frame";
  const HWND text = FindWindowEx(box, nullptr, L"MSOUNISTAT", nullptr);
  wchar_t question[260] = {};
  GetWindowText(text, question, 260);
  EXPECT_EQ(std::wstring(question), L"是否仍使用该字体?");
  // The search compares the whole window text, so the ampersand that marks the access key has to
  // be part of it.
  const HWND no = FindWindowEx(box, nullptr, L"Button", L"否(&N)");
  ASSERT_NE(no, nullptr);
  // A posted click returns before the box has handled it, which is why the loop below waits for
  // the window to go.
  PostMessage(no, BM_CLICK, 0, 0);
  // Bounds the wait, so a box that ignores the click fails the test instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (IsWindow(box) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(IsWindow(box)) << "answered, the box ends";
  // The answers are kept by handle beyond the life of the window, and a button is recorded by its
  // full caption, ampersand included.
  EXPECT_EQ(host->DialogAnswers(box), (std::vector<std::wstring>{L"否(&N)"}));

  const HWND notice = host->OpenDialog(L"Microsoft PowerPoint 安全声明", {}, L"", false);
  EXPECT_EQ(GetLastActivePopup(app.GetHWND()), app.GetHWND()) << "the notice is not the frame's";
  // Sent rather than posted: the call returns after the box has handled it, so no wait is needed.
  // Closing without a button is recorded as "close".
  SendMessage(notice, WM_CLOSE, 0, 0);
  EXPECT_EQ(host->DialogAnswers(notice), (std::vector<std::wstring>{L"close"}));
}

TEST_F(ApplicationTest, TheTaskPaneIsAChainOfWindowsDownToItsTextBox) {
  // A window counts as visible only when its ancestors are too, so the frame must be shown before
  // the dock can pass the check below.
  app.PutVisible(msoTrue);
  host->ShowTaskPane(L"first.pptx");
  host->ShowTaskPane(L"second.pptx");
  HWND window = FindWindowEx(app.GetHWND(), nullptr, L"MsoCommandBarDock", L"MsoDockRight");
  ASSERT_TRUE(IsWindowVisible(window));
  for (const wchar_t* className :
       {L"MsoCommandBar", L"MsoWorkPane", L"NUIPane", L"NetUIHWND", L"NetUICtrlNotifySink", L"RICHEDIT60W"}) {
    // FindWindowEx looks at direct children only, so the chain is walked one level at a time and
    // each window found is the parent for the next search. The check in the loop matters, since a
    // null parent would restart the search among the top-level windows.
    window = FindWindowEx(window, nullptr, className, nullptr);
    ASSERT_NE(window, nullptr) << className;
  }
  app.GetPresentations().Add();  // handed to the host thread after the new text
  wchar_t text[260] = {};
  GetWindowText(window, text, 260);
  EXPECT_EQ(std::wstring(text), L"second.pptx") << "one pane, its text replaced";
}

TEST_F(ApplicationTest, TheShowWindowAnswersTheEraseKeyAndClosing) {
  _Presentation presentation = app.GetPresentations().Add();
  presentation.GetSlides().Add(1, ppLayoutBlank);
  SlideShowWindow show = presentation.GetSlideShowSettings().Run();
  show.GetView().DrawLine(0, 0, 5, 5);
  // SendMessage returns after the show window has handled the key, so the line count can be read
  // right away.
  SendMessage(show.GetHWND(), WM_KEYDOWN, 'E', 0x1000045);
  EXPECT_EQ(show.GetView().GetDrawnLineCount(), 0);

  // Drops the events of the setup, so that the first one recorded from here on belongs to the
  // close.
  sink->Clear();
  // Taken while the show still runs: once it has ended, the presentation no longer gives out its
  // show window.
  const HWND window = show.GetHWND();
  PostMessage(window, WM_CLOSE, 0, 0);
  app.GetPresentations().Add();  // its event is handed to the host thread after the close
  // Checks only the front, since the events of the presentation added just above follow it in the
  // list.
  EXPECT_EQ(sink->Dispids().front(), kSlideShowEnd);
  EXPECT_THROW(presentation.GetSlideShowWindow(), _com_error);
  // Sends one more event through the host thread, so that the window's own destruction, which may
  // come after the show's end was announced, is done before the check.
  app.GetPresentations().Add();
  EXPECT_FALSE(IsWindow(window));
}

// Uses a host of its own, because the fixture's host must live on for the teardown. The weak
// pointer tells when the host is gone without keeping it alive.
TEST_F(ApplicationTest, TheHostMayGoAwayInsideAnEventOnItsOwnThread) {
  std::shared_ptr<CPresentationHost> only = CPresentationHost::Create();
  std::weak_ptr<CPresentationHost> watch = only;
  _Application localApp = only->Application();
  auto localSink = std::make_shared<CRecordingSink>();
  localApp.FindConnectionPoint(IID_EApplication).Advise(localSink);
  _Presentation presentation = localApp.GetPresentations().Add();
  presentation.GetSlides().Add(1, ppLayoutBlank);
  const HWND show = presentation.GetSlideShowSettings().Run().GetHWND();

  std::promise<void> ended;
  // The sink runs on the host thread and releases the test's only strong reference there. The test
  // thread does not touch that pointer after posting the close, and the promise tells it that the
  // release is done.
  localSink->React([&](DISPID dispid, std::vector<VARIANT>&) {
    if (dispid != kSlideShowEnd) return;
    only.reset();  // the show's own call on the host thread now holds the last reference
    ended.set_value();
  });
  // Posted, so the test thread is not inside a call to the host's window while the host goes away.
  PostMessage(show, WM_CLOSE, 0, 0);
  ASSERT_EQ(ended.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // The host is destroyed on its own thread as soon as the show's call there returns.
  for (int i = 0; i < 10000 && !watch.expired(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(watch.expired());
  // The client's object outlives the host, and a call on it then raises an error.
  EXPECT_THROW(presentation.GetName(), _com_error);
}

// Answers one private message with 42, a value the default procedure would not give, so the test
// can tell that this very procedure ran.
LRESULT CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP + 7) return 42;
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(ApplicationTest, ASinkMaySendToTheWindowsOfTheThreadThatCausedTheEvent) {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = CountingProcedure;
  windowClass.lpszClassName = L"OrvaPptcomCaller";
  RegisterClassEx(&windowClass);
  // The window belongs to the test thread, so its procedure runs there, and only when that thread
  // lets sent messages in.
  const HWND callerWindow =
      CreateWindowEx(0, L"OrvaPptcomCaller", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(callerWindow);
  LRESULT answer = 0;
  sink->React([&](DISPID dispid, std::vector<VARIANT>&) {
    // The host thread blocks here until the test thread answers, while the test thread is itself
    // waiting inside Add. This works only because that wait still serves sent messages; a plain
    // wait would leave both threads stuck.
    if (dispid == kNewPresentation) answer = SendMessage(callerWindow, WM_APP + 7, 0, 0);
  });
  app.GetPresentations().Add();  // waits for the sink, which waits for this thread
  EXPECT_EQ(answer, 42);
  DestroyWindow(callerWindow);
}

TEST_F(ApplicationTest, CommandBarControlsRunTheHostsCommands) {
  CommandBars bars = app.GetCommandBars();
  // An id that no control has gives an empty object, not an error.
  EXPECT_FALSE(static_cast<bool>(bars.FindControl(VARIANT::Missing(), VARIANT::Int(4242), VARIANT::Missing(),
                                                  VARIANT::Missing())));

  bars.FindControl(VARIANT::Missing(), VARIANT::Int(kControlNewPresentation), VARIANT::Missing(), VARIANT::Missing())
      .Execute();
  ASSERT_EQ(app.GetPresentations().GetCount(), 1);
  // Running the control raises the same two events as adding a presentation through the object
  // model, and both have arrived when Execute returns.
  EXPECT_EQ(sink->Dispids(), (std::vector<DISPID>{kNewPresentation, kAfterNewPresentation}));

  _Presentation presentation = app.GetActivePresentation();
  presentation.GetSlides().Add(1, ppLayoutBlank);
  presentation.GetSlides().Add(2, ppLayoutBlank);
  // Makes slide 1 current, so the new slide must land at index 2, ahead of the old second slide,
  // rather than at the end.
  presentation.GetSlides().Item(1).Select();
  CommandBarControl newSlide =
      bars.FindControl(VARIANT::Missing(), VARIANT::Int(kControlNewSlide), VARIANT::Missing(), VARIANT::Missing());
  newSlide.Execute();
  EXPECT_EQ(presentation.GetSlides().GetCount(), 3);
  EXPECT_EQ(_Slide::FromDispatch(app.GetActiveWindow().GetView().GetSlide()).GetSlideIndex(), 2)
      << "the new slide follows the current one and becomes current";

  // A disabled control refuses to run with an error instead of quietly doing nothing.
  newSlide.PutEnabled(VARIANT_FALSE);
  EXPECT_THROW(newSlide.Execute(), _com_error);
}

TEST_F(ApplicationTest, UndoAndRedoListTheirEntriesMostRecentFirst) {
  host->PushUndoEntry(L"Typing");
  host->PushUndoEntry(L"Insert Picture");
  auto control = [&](int32_t id) {
    return app.GetCommandBars().FindControl(VARIANT::Missing(), VARIANT::Int(id), VARIANT::Missing(),
                                            VARIANT::Missing());
  };
  CommandBarControl undo = control(kControlUndo);
  CommandBarControl redo = control(kControlRedo);
  // The controls read the host's lists at the time of each call: the same undo object reports two
  // entries here and one after Execute.
  ASSERT_EQ(undo.GetaccChildCount(), 2);
  EXPECT_EQ(undo.GetaccName(VARIANT::I4(1)), L"Insert Picture");
  EXPECT_EQ(undo.GetaccName(VARIANT::I4(2)), L"Typing");
  // Entry numbers run from 1 to the child count, so with two entries 3 is refused.
  EXPECT_THROW(undo.GetaccName(VARIANT::I4(3)), _com_error);
  // Moves the newest entry from undo to redo; the redo below moves it back to the top of the undo
  // list.
  undo.Execute();
  EXPECT_EQ(undo.GetaccChildCount(), 1);
  EXPECT_EQ(redo.GetaccName(VARIANT::I4(1)), L"Insert Picture");
  redo.Execute();
  EXPECT_EQ(undo.GetaccName(VARIANT::I4(1)), L"Insert Picture");
  EXPECT_EQ(redo.GetaccChildCount(), 0);
}

TEST_F(ApplicationTest, TheDocumentWindowMapsPointsToPixelsByItsZoom) {
  DocumentWindow window = app.GetPresentations().Add().GetWindows().Item(1);
  View view = window.GetView();
  view.PutZoom(75);
  // The place of the window on the screen is not known to the test, so the origin is measured and
  // subtracted, which leaves the scale alone.
  const int32_t originX = window.PointsToScreenPixelsX(0);
  const int32_t originY = window.PointsToScreenPixelsY(0);
  EXPECT_EQ(window.PointsToScreenPixelsX(720) - originX, 720);  // 720 pt * 0.75 * 4/3
  EXPECT_EQ(window.PointsToScreenPixelsY(540) - originY, 540);
  view.PutZoom(150);
  // 72 pt * 1.5 * 4/3 = 144. The origin measured at 75 percent is used again, so changing the zoom
  // must not move it.
  EXPECT_EQ(window.PointsToScreenPixelsX(72) - originX, 144);
  EXPECT_THROW(view.PutZoom(0), _com_error);

  Panes panes = window.GetPanes();
  // Activating one pane leaves the others inactive, as the second pane shows.
  panes.Item(1).Activate();
  EXPECT_EQ(panes.Item(1).GetActive(), msoTrue);
  EXPECT_EQ(panes.Item(2).GetActive(), msoFalse);
  EXPECT_EQ(panes.Item(2).GetViewType(), ppViewSlide);
  EXPECT_THROW(panes.Item(4), _com_error);
}

}  // namespace
}  // namespace orva::test
