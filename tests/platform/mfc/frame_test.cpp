// The application frame on real windows and a real message loop: application
// start and end, the document template's document, frame and view, message
// tables, the message filter, the docked pane's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "platform/mfc/doc_template.h"
#include "platform/mfc/document.h"
#include "platform/mfc/frame_wnd_ex.h"
#include "platform/mfc/view.h"
#include "platform/mfc/win_app.h"
#include "platform/win/display.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "tests/support/program_folder.h"

namespace {

// Both numbers lie between WM_USER (1024) and WM_APP (32768), the range a window class may use for
// its own messages, so they cannot clash with a system message.
constexpr UINT kQuitWith = 2026;   // wParam: exit code
constexpr UINT kPing = 9025;       // answers lParam + 1
constexpr UINT kCommandAbout = 57664;
constexpr UINT kPaneId = 1000;

// Kept outside the objects it counts, because documents, frame and application may be gone by the
// time a test looks. FrameTest::SetUp puts it back to zero, and a test that runs several
// applications must do so itself between runs.
struct SEvents {
  int documentsMade = 0;
  int documentsDeleted = 0;
  int initialUpdates = 0;
  int exitInstances = 0;
  int aboutCommands = 0;
  int viewKeys = 0;
  std::string copied;
  ULONG_PTR copyCode = 0;
};
SEvents g_events;

// Counts its own construction and destruction, so a test can tell when the framework deletes the
// document, and whether it made a second one or used the first again.
class CTestDoc : public CDocument {
  DECLARE_DYNCREATE(CTestDoc)
 public:
  CTestDoc() { ++g_events.documentsMade; }
  ~CTestDoc() override { ++g_events.documentsDeleted; }
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

class CTestView : public CScrollView {
  DECLARE_DYNCREATE(CTestView)
 public:
  void OnInitialUpdate() override {
    ++g_events.initialUpdates;
    SetScrollSizes(MM_TEXT, SIZE{100, 100});
  }

 protected:
  // Counts the key presses that got past the frame's filter. It answers 0 without passing the
  // message on, so the base class does not handle the key as well.
  LRESULT OnKey(WPARAM, LPARAM) {
    ++g_events.viewKeys;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CScrollView)
BEGIN_MESSAGE_MAP(CTestView, CScrollView)
ON_MESSAGE(WM_KEYDOWN, &CTestView::OnKey)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWndEx {
  DECLARE_DYNCREATE(CTestFrame)
 public:
  CDockablePane m_pane;

  // The frame eats F5, as the main frame's filter does for the slide-show key.
  BOOL PreTranslateMessage(MSG* msg) override {
    // TRUE means handled, and the loop then does not dispatch the message. The filter applies to
    // messages taken from the queue; one delivered by SendMessage goes straight to the window
    // procedure and misses it.
    return msg->message == WM_KEYDOWN && msg->wParam == VK_F5;
  }

 protected:
  // The base class goes first, since the pane is created as a child of this frame and needs the
  // frame ready. Returning -1 from WM_CREATE makes the window's creation fail, so a frame without
  // its pane never gets as far as a test.
  int OnCreate(CREATESTRUCT* create) {
    if (CFrameWndEx::OnCreate(create) == -1) {
      return -1;
    }
    // The width of 100 is the starting value the layout tests count on. The height of 600 does not
    // last: layout stretches the pane to the frame's client height.
    if (!m_pane.Create(L"", this, CRect(0, 0, 100, 600), FALSE, kPaneId, 0x56004100, 0x20, 0xF)) {
      return -1;
    }
    // The pane names the sides it accepts and the frame the sides it offers, and DockPane comes
    // after both. The pane accepts the right side alone, so that is where the layout tests expect
    // it.
    m_pane.EnableDocking(CBRS_ALIGN_RIGHT);
    EnableDocking(CBRS_ALIGN_ANY);
    DockPane(&m_pane);
    return 0;
  }
  // Ends the loop without destroying a window, so frame and document are still there when RunApp
  // returns. WM_CLOSE is the way that takes them down.
  LRESULT OnQuitWith(WPARAM code, LPARAM) {
    PostQuitMessage(static_cast<int>(code));
    return 0;
  }
  LRESULT OnPing(WPARAM, LPARAM value) { return value + 1; }
  // The sender's memory is valid only while the message is being handled, so the bytes are copied
  // here. The length comes from cbData, as the data need not end in a terminator.
  BOOL OnCopyData(CWnd*, COPYDATASTRUCT* data) {
    g_events.copyCode = data->dwData;
    g_events.copied.assign(static_cast<const char*>(data->lpData), data->cbData);
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWndEx)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWndEx)
ON_WM_CREATE()
ON_WM_COPYDATA()
ON_MESSAGE(kQuitWith, &CTestFrame::OnQuitWith)
ON_MESSAGE(kPing, &CTestFrame::OnPing)
END_MESSAGE_MAP()

// A frame class further down: its own entry wins, the base's still reach.
class CDerivedFrame : public CTestFrame {
  DECLARE_DYNCREATE(CDerivedFrame)
 protected:
  // Doubling instead of adding one shows which entry answered: 20 gives 40 here and would give 21
  // from the base's handler.
  LRESULT OnPingTwice(WPARAM, LPARAM value) { return value * 2; }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CDerivedFrame, CTestFrame)
BEGIN_MESSAGE_MAP(CDerivedFrame, CTestFrame)
ON_MESSAGE(kPing, &CDerivedFrame::OnPingTwice)
END_MESSAGE_MAP()

// Registers a copy of its window class under a name other programs look for,
// as the main frame does, so the frame can be found by class name.
class CNamedFrame : public CTestFrame {
  DECLARE_DYNCREATE(CNamedFrame)
 public:
  // The base class has to run first, because it fills in the class name that is looked up next.
  // The copy changes nothing but the name, so the window procedure stays the same and the message
  // tables go on working.
  BOOL PreCreateWindow(CREATESTRUCT& create) override {
    if (!CTestFrame::PreCreateWindow(create)) {
      return FALSE;
    }
    WNDCLASSEX windowClass;
    if (!GetClassInfoEx(nullptr, create.lpszClass, &windowClass)) {
      return FALSE;
    }
    windowClass.lpszClassName = L"OrvashowTestFrame";
    WNDCLASSEX existing;
    // A window class stays registered after its windows are gone, and registering the same name
    // twice fails. A second frame in this process therefore uses the class already there.
    if (!GetClassInfoEx(nullptr, windowClass.lpszClassName, &existing) && !RegisterClassEx(&windowClass)) {
      return FALSE;
    }
    create.lpszClass = windowClass.lpszClassName;
    return TRUE;
  }
};
IMPLEMENT_DYNCREATE(CNamedFrame, CTestFrame)

class CTestApp : public CWinApp {
 public:
  // With makeFrame false, InitInstance makes no template or window and just returns m_initResult.
  // Tests of the start result and of command-line parsing use it that way.
  explicit CTestApp(const CRuntimeClass* frameClass = RUNTIME_CLASS(CTestFrame), bool makeFrame = true)
      : m_frameClass(frameClass), m_makeFrame(makeFrame) {}

  // Runs the usual start in order: the template is registered, then the shell command uses it to
  // make document, frame and view, and only then is there an m_pMainWnd to move and hand to
  // m_afterStart.
  BOOL InitInstance() override {
    if (!m_makeFrame) {
      return m_initResult;
    }
    AddDocTemplate(new CSingleDocTemplate(128, RUNTIME_CLASS(CTestDoc), m_frameClass, RUNTIME_CLASS(CTestView)));
    CCommandLineInfo info;
    ParseCommandLine(info);
    // Set after parsing, so that whatever the arguments said, the start makes a new empty
    // document.
    info.m_nShellCommand = CCommandLineInfo::FileNew;
    if (!ProcessShellCommand(info)) {
      return FALSE;
    }
    m_pMainWnd->MoveWindow(0, 0, 800, 600);
    if (m_afterStart) {
      // Runs before the message loop begins. What a test sends here is handled at once, while what
      // it posts waits for the loop; a test ends the loop by posting kQuitWith or WM_CLOSE,
      // without which RunApp would not return.
      m_afterStart(*this);
    }
    return TRUE;
  }
  int ExitInstance() override {
    ++g_events.exitInstances;
    // The base's result is the loop's exit code, which becomes the return value of AfxWinMain.
    // Returning something else here would break the tests that expect 7 or 3.
    return CWinApp::ExitInstance();
  }

  // Null when there is no main window or when it is not a CTestFrame; the derived frame classes
  // pass the cast too.
  CTestFrame* Frame() const { return dynamic_cast<CTestFrame*>(m_pMainWnd); }

  BOOL m_initResult = TRUE;
  std::function<void(CTestApp&)> m_afterStart;

 protected:
  void OnAbout() { ++g_events.aboutCommands; }
  DECLARE_MESSAGE_MAP()

 private:
  const CRuntimeClass* m_frameClass;
  bool m_makeFrame;
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(kCommandAbout, &CTestApp::OnAbout)
END_MESSAGE_MAP()

class FrameTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Counts left by an earlier test in the same process would otherwise add to this one's.
    g_events = SEvents{};
  }
  // Runs the application object constructed last, as the program's main does.
  static int RunApp() {
    // A writable array, because argv holds char* and a string literal is const. The list ends in a
    // null pointer that argc does not count, as it does for main.
    char program[] = "Orvashow";
    char* argv[] = {program, nullptr};
    return AfxWinMain(1, argv);
  }
};

// Window rectangles are in screen coordinates, so the edges of pane, bar and view can be compared
// directly. Client rectangles start at 0,0 of their own window and serve here for sizes only.
RECT RectOf(CWnd& window) {
  RECT rect;
  window.GetWindowRect(&rect);
  return rect;
}

RECT RectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// A point in a mouse message's lParam (signed 16-bit x and y).
LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// The first child whose class begins "Afx:Slider", as frame code looks for it.
HWND SizingBarOf(HWND frame) {
  // Walks the direct children in their stacking order. A class name longer than the buffer is cut
  // off at its end, which does no harm as only its beginning is compared.
  for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[64] = {};
    GetClassName(child, name, 64);
    if (std::wstring_view(name).starts_with(L"Afx:Slider")) return child;
  }
  return nullptr;
}

// The number 7 travels from PostMessage through OnQuitWith and PostQuitMessage into the WM_QUIT
// message and comes back from AfxWinMain. The frame is compared again after the loop, since
// quitting this way leaves it as the main window.
TEST_F(FrameTest, AppMakesDocumentFrameAndViewRunsTheLoopAndEndsWithTheQuitCode) {
  CTestApp app;
  CTestFrame* seen = nullptr;
  app.m_afterStart = [&seen](CTestApp& self) {
    seen = self.Frame();
    CDocument* document = seen->GetActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetFirstView(), seen->GetActiveView());
    EXPECT_EQ(seen->GetActiveView()->GetDocument(), document);
    EXPECT_TRUE(seen->IsWindowVisible());
    self.m_pMainWnd->PostMessage(kQuitWith, 7);
  };
  EXPECT_EQ(RunApp(), 7);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(AfxGetMainWnd(), seen);
  EXPECT_EQ(g_events.documentsMade, 1);
  EXPECT_EQ(g_events.initialUpdates, 1);
  EXPECT_EQ(g_events.exitInstances, 1);
}

// The inner block ends the application object's life before the last checks. Its end, not the
// loop's, is what deletes the document, so the count goes from 0 to 1 across the closing brace.
TEST_F(FrameTest, EndingTheApplicationTakesFrameAndDocumentAndLeavesNoQuitBehind) {
  {
    CTestApp app;
    app.m_afterStart = [](CTestApp& self) { self.m_pMainWnd->PostMessage(kQuitWith, 3); };
    EXPECT_EQ(RunApp(), 3);
    EXPECT_EQ(g_events.documentsDeleted, 0) << "the frame outlives the loop until the application ends";
  }
  EXPECT_EQ(g_events.documentsDeleted, 1);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "a later loop on this thread would end at once";
}

// Here the quit comes from the frame being closed, with no code given, hence 0. The document is
// already deleted while the application object still lives, unlike after kQuitWith.
TEST_F(FrameTest, ClosingTheMainFrameClosesTheDocumentAndEndsTheLoopWithZero) {
  CTestApp app;
  app.m_afterStart = [](CTestApp& self) { self.m_pMainWnd->PostMessage(WM_CLOSE); };
  EXPECT_EQ(RunApp(), 0);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
  EXPECT_EQ(g_events.documentsDeleted, 1);
  EXPECT_EQ(g_events.exitInstances, 1);
}

TEST_F(FrameTest, StartThatRefusesEndsThroughExitInstanceAndStartWithoutWindowQuitsAtOnce) {
  for (BOOL initResult : {FALSE, TRUE}) {
    SCOPED_TRACE(initResult);
    // SetUp runs once per test, not once per pass. Without this reset the second pass would find
    // exitInstances at 2.
    g_events = SEvents{};
    CTestApp app(RUNTIME_CLASS(CTestFrame), false);
    app.m_initResult = initResult;
    EXPECT_EQ(RunApp(), 0);
    EXPECT_EQ(g_events.exitInstances, 1);
    EXPECT_EQ(g_events.documentsMade, 0);
  }
}

TEST_F(FrameTest, MessageTableRoutesCustomNumbersCopyDataAndCommandsUpTheChain) {
  CTestApp app(RUNTIME_CLASS(CDerivedFrame));
  app.m_afterStart = [](CTestApp& self) {
    CWnd* frame = self.m_pMainWnd;
    EXPECT_EQ(frame->SendMessage(kPing, 0, 20), 40) << "the derived class's entry wins";
    const char payload[] = "pavlet:open";
    // Sends 11 bytes, without the terminator. SendMessage returns after the handler has finished,
    // so the local payload lives long enough, and the handler only reads it, which makes the
    // const_cast harmless.
    COPYDATASTRUCT data{1004, static_cast<DWORD>(std::strlen(payload)), const_cast<char*>(payload)};
    EXPECT_EQ(frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), TRUE);
    EXPECT_EQ(frame->SendMessage(WM_APP + 77, 1, 2), 0) << "unlisted messages get the default";
    // The low word of wParam is the command id and the high word is 0, with no control handle in
    // lParam, as a menu item sends it. The frame and view tables have no entry for it, so it
    // travels on to CTestApp.
    frame->SendMessage(WM_COMMAND, kCommandAbout, 0);
    self.m_pMainWnd->PostMessage(kQuitWith, 0);
  };
  EXPECT_EQ(RunApp(), 0);
  EXPECT_EQ(g_events.copyCode, 1004u);
  EXPECT_EQ(g_events.copied, "pavlet:open");
  EXPECT_EQ(g_events.aboutCommands, 1) << "a command nobody else lists reaches the application";
}

// The keys are posted, not sent, so that they pass through the loop and its filter. Posted
// messages keep their order, so both keys are dealt with before the quit; F5 is eaten and Return
// makes the count 1.
TEST_F(FrameTest, FrameFilterSeesMessagesOfItsViewFirstAndCanEatThem) {
  CTestApp app;
  app.m_afterStart = [](CTestApp& self) {
    CView* view = self.Frame()->GetActiveView();
    view->PostMessage(WM_KEYDOWN, VK_F5);      // eaten by the frame's filter
    view->PostMessage(WM_KEYDOWN, VK_RETURN);  // passes on to the view
    self.m_pMainWnd->PostMessage(kQuitWith, 0);
  };
  EXPECT_EQ(RunApp(), 0);
  EXPECT_EQ(g_events.viewKeys, 1);
}

TEST_F(FrameTest, PaneDockedRightTakesItsWidthItsSizingBarTheNextStripAndTheViewTheRest) {
  CTestApp app;
  app.m_afterStart = [](CTestApp& self) {
    CTestFrame* frame = self.Frame();
    CView* view = frame->GetActiveView();
    HWND bar = SizingBarOf(frame->m_hWnd);
    ASSERT_NE(bar, nullptr) << "a resizable pane gets a sizing bar among the frame's children";
    RECT client;
    frame->GetClientRect(&client);
    for (int width : {100, 254, 480}) {
      SCOPED_TRACE(width);
      // The height of 10 is wrong on purpose: RecalcLayout must keep the new width yet stretch the
      // pane to the client height. With a width of 254, the view is left with the client width
      // less 254 and the bar's thickness.
      frame->m_pane.SetWindowPos(nullptr, 0, 0, width, 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      frame->RecalcLayout();
      RECT pane = RectOf(frame->m_pane);
      RECT sizing = RectOf(bar);
      RECT rest = RectOf(*view);
      EXPECT_EQ(pane.right - pane.left, width);
      EXPECT_EQ(pane.bottom - pane.top, client.bottom - client.top);
      EXPECT_EQ(sizing.right, pane.left);
      EXPECT_EQ(sizing.bottom - sizing.top, client.bottom - client.top);
      EXPECT_EQ(rest.right, sizing.left);
      EXPECT_EQ(rest.right - rest.left, (client.right - client.left) - width - CPaneDivider::kThickness);
    }
    // Painting normally waits for the message loop, which has not started yet. This forces it now,
    // so that the capture shows a painted bar.
    UpdateWindow(bar);
    orva::win::SFrame shot = orva::win::CaptureWindow(bar);
    ASSERT_FALSE(shot.pixels.empty());
    EXPECT_EQ(shot.pixels[shot.pixels.size() / 2], 0xFFE4E4E4u) << "the bar paints itself light grey";
    frame->m_pane.ShowWindow(SW_HIDE);
    // The pane was last 480 wide; after this layout neither that width nor the bar's thickness may
    // be taken from the view.
    frame->RecalcLayout();
    RECT rest = RectOf(*view);
    EXPECT_EQ(rest.right - rest.left, client.right - client.left) << "a hidden pane leaves the view everything";
    EXPECT_FALSE(IsWindowVisible(bar)) << "and its bar goes with it";
    self.m_pMainWnd->PostMessage(kQuitWith, 0);
  };
  EXPECT_EQ(RunApp(), 0);
}

TEST_F(FrameTest, DraggingTheSizingBarResizesThePaneUnlessTheBarIsDisabled) {
  CTestApp app;
  app.m_afterStart = [](CTestApp& self) {
    CTestFrame* frame = self.Frame();
    HWND bar = SizingBarOf(frame->m_hWnd);
    ASSERT_NE(bar, nullptr);
    // Positions are relative to the bar, so moving left from x = 1 by 30 gives -29, which is why
    // the coordinates must be read as signed. The messages are sent, so the new layout can be
    // measured as soon as the call returns.
    auto dragLeftBy = [bar](int pixels) {
      SendMessage(bar, WM_LBUTTONDOWN, 1, Point(1, 100));
      SendMessage(bar, WM_MOUSEMOVE, 1, Point(1 - pixels, 100));
      SendMessage(bar, WM_LBUTTONUP, 0, Point(1 - pixels, 100));
    };
    dragLeftBy(30);
    RECT pane = RectOf(frame->m_pane);
    EXPECT_EQ(pane.right - pane.left, 130) << "a right-hand pane grows as its bar moves left";
    EXPECT_EQ(RectOf(bar).right, pane.left);
    EXPECT_EQ(RectOf(*frame->GetActiveView()).right, RectOf(bar).left);
    // A move with no button held, after the release. If the drag were still on, the pane would
    // grow past 130.
    SendMessage(bar, WM_MOUSEMOVE, 0, Point(-60, 100));
    EXPECT_EQ(RectOf(frame->m_pane).right - RectOf(frame->m_pane).left, 130) << "letting go ends the drag";

    // Windows keeps real mouse input from a disabled window, but SendMessage still delivers. The
    // bar itself therefore has to refuse the drag for the width to stay at 130.
    EnableWindow(bar, FALSE);  // as the main frame fixes its side panel's width
    dragLeftBy(30);
    pane = RectOf(frame->m_pane);
    EXPECT_EQ(pane.right - pane.left, 130);
    self.m_pMainWnd->PostMessage(kQuitWith, 0);
  };
  EXPECT_EQ(RunApp(), 0);
}

TEST_F(FrameTest, ResizingTheFrameLaysItOutAgain) {
  CTestApp app;
  app.m_afterStart = [](CTestApp& self) {
    CTestFrame* frame = self.Frame();
    // No RecalcLayout follows: the size change alone must lay the children out. The pane keeps its
    // 100 and the view takes up the difference.
    frame->MoveWindow(0, 0, 1100, 700);
    RECT client;
    frame->GetClientRect(&client);
    RECT pane = RectOf(frame->m_pane);
    EXPECT_EQ(pane.right - pane.left, 100);
    EXPECT_EQ(pane.bottom - pane.top, client.bottom - client.top);
    RECT rest = RectOf(*frame->GetActiveView());
    EXPECT_EQ(rest.right - rest.left, client.right - client.left - 100 - CPaneDivider::kThickness);
    self.m_pMainWnd->PostMessage(kQuitWith, 0);
  };
  EXPECT_EQ(RunApp(), 0);
}

// As a window manager hands a frame coming out of its maximised state a moment of a tiny size before the size
// it asked for: the pane gives way for that moment and is whole again after it.
TEST_F(FrameTest, APaneCutByAFrameTooSmallForItHasItsWholeWidthBackWhenTheFrameGrows) {
  CTestApp app;
  app.m_afterStart = [](CTestApp& self) {
    CTestFrame* frame = self.Frame();
    // Widths 1 and 60 squeeze the pane and 1300 must bring back all 100. This holds only if the
    // wanted width is kept apart from the current one; a layout that took the cut width as the new
    // wish would leave the pane narrow.
    for (int frameWidth : {1600, 1, 60, 1300, 1920}) {
      SCOPED_TRACE(frameWidth);
      frame->MoveWindow(0, 0, frameWidth, 700);
      RECT client;
      frame->GetClientRect(&client);
      RECT pane = RectOf(frame->m_pane);
      EXPECT_EQ(pane.right - pane.left, std::min<LONG>(100, client.right - client.left));
    }
    self.m_pMainWnd->PostMessage(kQuitWith, 0);
  };
  EXPECT_EQ(RunApp(), 0);
}

TEST_F(FrameTest, FrameUnderACopiedClassNameIsFoundByItAndStillServedByItsTable) {
  CTestApp app(RUNTIME_CLASS(CNamedFrame));
  app.m_afterStart = [](CTestApp& self) {
    // Searches by class name alone; the null title matches any. The ping of 1 is answered with 2
    // by CTestFrame's entry, as CNamedFrame has no table of its own.
    HWND found = FindWindow(L"OrvashowTestFrame", nullptr);
    EXPECT_EQ(found, self.m_pMainWnd->m_hWnd);
    EXPECT_EQ(SendMessage(found, kPing, 0, 1), 2);
    self.m_pMainWnd->PostMessage(kQuitWith, 0);
  };
  EXPECT_EQ(RunApp(), 0);
}

// The path begins with a slash just as /dde does, so a leading slash alone cannot mark a flag. No
// application is run: parsing needs neither window nor template.
TEST_F(FrameTest, AnAbsolutePathIsTheFileArgumentAndNotAFlag) {
  CTestApp app(RUNTIME_CLASS(CTestFrame), false);
  app.SetArguments({L"/dde", L"-p", L"/home/t/第一课 lesson.pptx"});
  CCommandLineInfo info;
  app.ParseCommandLine(info);
  EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
  EXPECT_EQ(info.m_strFileName, L"/home/t/第一课 lesson.pptx");
}

TEST_F(FrameTest, FileArgumentOpensADocumentThatTakesItsPathTitleAndRecentEntry) {
  CTestApp app(RUNTIME_CLASS(CTestFrame), false);
  app.SetArguments({L"/restart", L"D:\\lessons\\Deck.pptx"});
  // Comes before the document is opened, so that the recent list is ready to take the path.
  app.LoadStdProfileSettings(4);
  CCommandLineInfo info;
  app.ParseCommandLine(info);
  EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
  EXPECT_EQ(info.m_strFileName, L"D:\\lessons\\Deck.pptx");

  app.AddDocTemplate(new CSingleDocTemplate(128, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                            RUNTIME_CLASS(CTestView)));
  ASSERT_TRUE(app.ProcessShellCommand(info));
  CDocument* document = app.Frame()->GetActiveDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetPathName(), L"D:\\lessons\\Deck.pptx");
  EXPECT_EQ(document->GetTitle(), L"Deck.pptx");
  // FALSE keeps this path off the recent list, so the one entry is still Deck.pptx from the
  // opening above.
  document->SetPathName(L"D:\\lessons\\Other.pptx", FALSE);
  ASSERT_EQ(app.GetRecentFiles().size(), 1u) << "a path set without the recent list stays off it";

  // A null path asks for a new, empty document. The same object comes back with its path cleared,
  // so pointers to it stay valid but what it held is gone.
  EXPECT_EQ(app.OpenDocumentFile(nullptr), document) << "one document template reuses its document";
  EXPECT_EQ(g_events.documentsMade, 1);
  EXPECT_TRUE(document->GetPathName().IsEmpty());
}

}  // namespace
