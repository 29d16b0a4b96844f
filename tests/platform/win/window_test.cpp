/*
 * Exercises the Win32 window calls through real windows whose messages go to a handler each test
 * supplies. A test creates windows, acts on them, and compares the messages that arrived, the
 * state that can be queried and the last error with what Windows would give. SMessageLog records
 * messages for the tests that care about their order, while others keep a small log of their own
 * or pass an empty handler. Handlers are handed over by address, so they must outlive the windows
 * that use them. Windows, focus and the UI thread mark outlast a single call, so tests destroy or
 * restore what they changed.
 */
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/screen.h"
#include "platform/win/thread_identity.h"
#include "platform/win/timer.h"
#include "platform/win/ui_thread.h"
#include "platform/win/window_placement.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class WindowTest : public ProgramFolderTest {};

// Records every message a window gets, with the window it went to.
struct SMessageLog {
  std::vector<std::pair<HWND, UINT>> entries;
  // The returned handler keeps a pointer to this log, so the log must stay in place as long as a
  // window uses the handler. Each message is recorded before `then` is asked, so even one that
  // `then` answers is in the log. An empty optional means the handler gives no answer of its own.
  WindowHandler Recorder(std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> then = nullptr) {
    return [this, then](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      entries.emplace_back(window, message);
      return then ? then(window, message, wParam, lParam) : std::nullopt;
    };
  }
  // Keeps arrival order and repeats, so the result can be compared with an expected sequence.
  std::vector<UINT> MessagesOf(HWND window) const {
    std::vector<UINT> messages;
    for (const auto& [target, message] : entries) {
      if (target == window) {
        messages.push_back(message);
      }
    }
    return messages;
  }
  // Looks across all windows, which serves when creation failed and there is no handle to filter
  // by.
  bool Saw(UINT message) const {
    for (const auto& entry : entries) {
      if (entry.second == message) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(WindowTest, CreationRunsNcCreateCreateAndShowsAVisibleWindow) {
  SMessageLog log;
  void* seenParam = nullptr;
  WindowHandler handler = log.Recorder([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_CREATE) {
      // The CREATESTRUCT is read while the message is being handled, and just the pointer in it is
      // carried out. It must equal the handler's address, which shows that the last argument of
      // creation reaches the procedure.
      seenParam = reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams;
    }
    return std::nullopt;
  });
  HWND window = CreateScriptedWindow(&handler, L"OrvaScripted", L"Main", WS_POPUP | WS_VISIBLE);
  ASSERT_NE(window, nullptr);
  // As on Windows: the client area is asked for before WM_CREATE, the first size and place follow it.
  std::vector<UINT> expected = {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW};
  std::vector<UINT> seen = log.MessagesOf(window);
  // This must hold before the first six entries are copied below: with fewer, begin() + 6 would
  // run past the end. More messages may follow the six, so the sizes need not be equal.
  ASSERT_GE(seen.size(), expected.size());
  EXPECT_EQ(std::vector<UINT>(seen.begin(), seen.begin() + 6), expected);
  EXPECT_EQ(seenParam, &handler);
  EXPECT_TRUE(IsWindowVisible(window));
  DWORD processId = 0;
  EXPECT_EQ(GetWindowThreadProcessId(window, &processId), GetCurrentThreadId());
  EXPECT_EQ(processId, GetCurrentProcessId());
  EXPECT_TRUE(DestroyWindow(window));
}

TEST_F(WindowTest, CreationFailsForAnUnknownClassOrARefusingProcedure) {
  EXPECT_EQ(CreateWindowEx(0, L"NoSuchClass", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);

  SMessageLog log;
  // Answering -1 to WM_CREATE refuses the window. It exists by then, so it still has to be taken
  // down: the procedure gets WM_DESTROY, the creator gets null, and a search by class finds
  // nothing left over.
  WindowHandler refuse = log.Recorder([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    return message == WM_CREATE ? std::optional<LRESULT>(-1) : std::nullopt;
  });
  EXPECT_EQ(CreateScriptedWindow(&refuse), nullptr);
  EXPECT_TRUE(log.Saw(WM_DESTROY));
  EXPECT_EQ(FindWindow(L"OrvaScripted", nullptr), nullptr);
}

TEST_F(WindowTest, ClassNamesAreUniqueWithoutRegardToCaseAndStayWhileWindowsUseThem) {
  RegisterScriptedClass(L"OrvaOnce");
  WNDCLASSEX again;
  again.lpfnWndProc = ScriptedProcedure;
  again.lpszClassName = L"ORVAONCE";
  // ORVAONCE and OrvaOnce count as the same name, so the second registration returns 0 and leaves
  // the reason in the last error.
  EXPECT_EQ(RegisterClassEx(&again), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

  WindowHandler nothing;
  HWND window = CreateScriptedWindow(&nothing, L"orvaonce");
  ASSERT_NE(window, nullptr);
  // The window was created under the name orvaonce, yet it holds the class registered as OrvaOnce:
  // unregistering fails while the window lives and succeeds once it is destroyed.
  EXPECT_FALSE(UnregisterClass(L"OrvaOnce", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  DestroyWindow(window);
  EXPECT_TRUE(UnregisterClass(L"OrvaOnce", nullptr));
}

TEST_F(WindowTest, DestroyingReachesParentThenChildrenAndOwnedWindowsGoFirst) {
  SMessageLog log;
  WindowHandler handler = log.Recorder();
  HWND frame = CreateScriptedWindow(&handler, L"OrvaScripted", L"Frame");
  HWND child = CreateScriptedWindow(&handler, L"OrvaScripted", L"", WS_CHILD | WS_VISIBLE, frame);
  HWND popup = CreateScriptedWindow(&handler, L"OrvaScripted", L"Popup", WS_POPUP, frame);
  ASSERT_TRUE(child && popup);
  EXPECT_EQ(GetParent(child), frame);
  EXPECT_EQ(GetParent(popup), frame);  // a popup's parent is its owner
  EXPECT_EQ(GetWindow(popup, GW_OWNER), frame);
  log.entries.clear();

  EXPECT_TRUE(DestroyWindow(frame));
  std::vector<std::pair<HWND, UINT>> ends;
  for (const auto& entry : log.entries) {
    if (entry.second == WM_DESTROY || entry.second == WM_NCDESTROY) {
      ends.push_back(entry);
    }
  }
  // The owned pop-up is finished completely before the frame hears anything. Then WM_DESTROY goes
  // from parent to child and WM_NCDESTROY from child to parent, so the frame's last message comes
  // after its child is gone.
  std::vector<std::pair<HWND, UINT>> expected = {{popup, WM_DESTROY}, {popup, WM_NCDESTROY},
                                                 {frame, WM_DESTROY}, {child, WM_DESTROY},
                                                 {child, WM_NCDESTROY}, {frame, WM_NCDESTROY}};
  EXPECT_EQ(ends, expected);
  for (HWND gone : {frame, child, popup}) {
    EXPECT_FALSE(IsWindow(gone));
  }
}

// Child and pop-up bits together make an owned pop-up placed on the screen, not a child inside its owner.
TEST_F(WindowTest, ChildAndPopupBitsTogetherMakeAnOwnedPopup) {
  WindowHandler nothing;
  HWND frame = CreateScriptedWindow(&nothing, L"OrvaScripted", L"Frame");
  HWND both = CreateScriptedWindow(&nothing, L"OrvaScripted", L"Both", WS_POPUP | WS_CHILD, frame);
  HWND child = CreateScriptedWindow(&nothing, L"OrvaScripted", L"", WS_CHILD, frame);
  ASSERT_TRUE(frame && both && child);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(both, GWL_STYLE)), WS_POPUP | WS_CHILD);
  EXPECT_EQ(GetWindow(both, GW_OWNER), frame);
  EXPECT_EQ(GetParent(both), frame);
  EXPECT_FALSE(IsChild(frame, both));
  EXPECT_TRUE(IsChild(frame, child));
  // Moving the frame tells the two kinds apart. The owned pop-up stays at (10, 20) on the screen,
  // while the child moves along: its left edge is at least 100 + 10 = 110, and the looser check
  // leaves room for a frame border.
  ASSERT_TRUE(SetWindowPos(frame, nullptr, 100, 100, 300, 200, SWP_NOZORDER));
  RECT box{};
  ASSERT_TRUE(GetWindowRect(both, &box));
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.top, 20);
  ASSERT_TRUE(GetWindowRect(child, &box));
  EXPECT_GE(box.left, 110);
  DestroyWindow(frame);
}

TEST_F(WindowTest, TextStylesUserDataAndSubclassing) {
  WindowHandler nothing;
  HWND window = CreateScriptedWindow(&nothing, L"OrvaScripted", L"Caption");
  wchar_t buffer[5];
  // A buffer of 5 holds four characters and the terminator, so Caption is cut to Capt and the
  // result is 4, the count without the terminator.
  EXPECT_EQ(GetWindowText(window, buffer, 5), 4);
  EXPECT_STREQ(buffer, L"Capt");
  EXPECT_TRUE(SetWindowText(window, L"Renamed"));
  EXPECT_EQ(GetWindowTextLength(window), 7);
  wchar_t className[64];
  EXPECT_EQ(GetClassName(window, className, 64), 12);
  EXPECT_STREQ(className, L"OrvaScripted");

  // The two bits together are 0xC0000000, which is negative as a LONG. The value read back is cast
  // to DWORD so that sign extension in the wider return type does not upset the comparison.
  SetWindowLong(window, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_CHILD));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)), 0xC0000000u);
  SetWindowLongPtr(window, GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
  EXPECT_EQ(GetWindowLong(window, GWL_EXSTYLE), static_cast<LONG>(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE));
  // 0 can also be a genuine value, so the last error is what shows that the index was refused.
  EXPECT_EQ(GetWindowLongPtr(window, 1234), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);

  // A subclass sees messages first and hands the rest to the procedure it replaced.
  static WNDPROC original = nullptr;
  // Only a lambda without captures converts to a WNDPROC, so the replaced procedure is kept in a
  // static variable instead of being captured.
  WNDPROC subclass = [](HWND w, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    return message == WM_USER ? 99 : CallWindowProc(original, w, message, wParam, lParam);
  };
  // The call returns the procedure it replaces, and it must be stored before the next message
  // arrives, because the subclass forwards through it. WM_USER then stops at the subclass with 99,
  // while WM_GETTEXTLENGTH goes through and gives 7, the length of Renamed.
  original = reinterpret_cast<WNDPROC>(SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass)));
  EXPECT_EQ(original, &ScriptedProcedure);
  EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 99);
  EXPECT_EQ(SendMessage(window, WM_GETTEXTLENGTH, 0, 0), 7);
  DestroyWindow(window);
}

TEST_F(WindowTest, FindWindowMatchesClassAndTitleWithoutCaseAndWalksChildren) {
  WindowHandler nothing;
  HWND frame = CreateScriptedWindow(&nothing, L"PPTFrameClass", L"Deck - Show");
  HWND first = CreateScriptedWindow(&nothing, L"MDIClient", L"", WS_CHILD, frame);
  HWND second = CreateScriptedWindow(&nothing, L"MDIClient", L"", WS_CHILD, frame);
  // The last argument is a comma expression: it registers the class and then yields the handler's
  // address. Arguments are evaluated before the call, so the class exists when CreateWindowEx
  // looks for it.
  HWND queueWindow = CreateWindowEx(0, L"OrvaScripted", L"Message", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                    (RegisterScriptedClass(L"OrvaScripted"), &nothing));
  ASSERT_TRUE(frame && first && second && queueWindow);

  EXPECT_EQ(FindWindow(L"pptframeclass", nullptr), frame);
  EXPECT_EQ(FindWindow(nullptr, L"DECK - SHOW"), frame);
  EXPECT_EQ(FindWindow(L"PPTFrameClass", L"Other"), nullptr);
  // Children are found in z-order, the newest in front; childAfter walks on.
  EXPECT_EQ(FindWindowEx(frame, nullptr, L"MDIClient", nullptr), second);
  EXPECT_EQ(FindWindowEx(frame, second, L"MDIClient", nullptr), first);
  EXPECT_EQ(FindWindowEx(frame, first, L"MDIClient", nullptr), nullptr);
  // Message-only windows are out of sight of the top-level searches.
  EXPECT_EQ(FindWindow(nullptr, L"Message"), nullptr);
  EXPECT_EQ(FindWindowEx(HWND_MESSAGE, nullptr, nullptr, L"Message"), queueWindow);

  // The listing holds top-level windows alone: neither the two children nor the message-only
  // window may appear beside the frame.
  std::vector<HWND> listed = EnumeratedWindows();
  EXPECT_EQ(listed, std::vector<HWND>{frame});
  DestroyWindow(frame);
  // The message-only window does not belong to the frame, so destroying the frame leaves it and it
  // needs a call of its own.
  DestroyWindow(queueWindow);
}

// A test's runtime folder is removed at its end while its windows may still go
// later: destroyed with the fixture, or cleared as their thread exits.
TEST_F(WindowTest, WindowsGoingAfterTheirRuntimeFolderWasRemovedLeaveNoFolderBehind) {
  WindowHandler nothing;
  HWND mainThreadWindow = CreateScriptedWindow(&nothing, L"OrvaScripted", L"Late", WS_POPUP | WS_VISIBLE);
  ASSERT_NE(mainThreadWindow, nullptr);
  std::promise<void> created;
  std::promise<void> removed;
  // Two promises fix the order: the worker creates its window and reports it, the main thread
  // removes the folder, and only then may the worker end. Both windows are therefore alive when
  // the folder goes.
  std::thread worker([&nothing, &created, ended = removed.get_future()]() mutable {
    EXPECT_NE(CreateScriptedWindow(&nothing, L"OrvaScripted", L"Worker", WS_POPUP | WS_VISIBLE), nullptr);
    created.set_value();
    ended.wait();
  });
  created.get_future().wait();
  const std::filesystem::path runtime = Root() / "runtime";
  // Without this check the test could pass for the wrong reason: if no folder had been written,
  // its absence at the end would prove nothing.
  ASSERT_TRUE(std::filesystem::exists(runtime / "windows"));
  std::filesystem::remove_all(runtime);

  // Lets the worker thread exit with its window still open, so the window is cleared by the
  // thread's end. The join must come before the search for Worker, or the search could run while
  // the window still exists.
  removed.set_value();
  worker.join();
  EXPECT_EQ(FindWindow(nullptr, L"Worker"), nullptr);
  EXPECT_TRUE(DestroyWindow(mainThreadWindow));
  EXPECT_FALSE(std::filesystem::exists(runtime));
}

TEST_F(WindowTest, TopMostWindowsStayInFrontAndInsertAfterPlacesBehind) {
  WindowHandler nothing;
  HWND a = CreateScriptedWindow(&nothing, L"OrvaScripted", L"a");
  HWND b = CreateScriptedWindow(&nothing, L"OrvaScripted", L"b");
  // Created before c, yet it stays in front of it: a new normal window goes to the front of the
  // normal ones, behind the top-most group. Hence the order bar, c, b, a.
  HWND bar = CreateScriptedWindow(&nothing, L"OrvaScripted", L"bar", WS_POPUP, nullptr, WS_EX_TOPMOST);
  HWND c = CreateScriptedWindow(&nothing, L"OrvaScripted", L"c");
  auto order = [&] {
    std::vector<HWND> windows;
    // Starts from the frontmost sibling of a and walks back, so the list runs from front to back
    // wherever a itself stands.
    for (HWND w = GetWindow(a, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
      windows.push_back(w);
    }
    return windows;
  };
  EXPECT_EQ(order(), (std::vector<HWND>{bar, c, b, a}));
  // HWND_TOPMOST puts a at the front of the top-most group, ahead of bar, and sets the style bit.
  // The zeros are ignored because of the no-move and no-size flags.
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(order(), (std::vector<HWND>{a, bar, c, b}));
  EXPECT_TRUE(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // behind a normal window: no longer top-most
  EXPECT_EQ(order(), (std::vector<HWND>{bar, c, b, a}));
  EXPECT_FALSE(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // Losing the top-most state leaves bar at the front of the normal windows, so its place does not
  // change here. Sending c to the bottom then turns bar, c, b, a into bar, b, a, c.
  SetWindowPos(bar, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(order(), (std::vector<HWND>{bar, b, a, c}));
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), bar);
  for (HWND w : {a, b, bar, c}) {
    DestroyWindow(w);
  }
}

TEST_F(WindowTest, ShowAndPlacementChangesNotifyTheWindow) {
  std::vector<std::pair<UINT, WPARAM>> notes;
  LPARAM lastSize = 0;
  WindowHandler handler = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_SIZE || message == WM_MOVE || message == WM_SHOWWINDOW) {
      notes.emplace_back(message, wParam);
    }
    if (message == WM_SIZE) {
      lastSize = lParam;
    }
    return std::nullopt;
  };
  HWND frame = CreateScriptedWindow(&handler, L"OrvaScripted", L"Frame");
  WindowHandler nothing;
  HWND child = CreateScriptedWindow(&nothing, L"OrvaScripted", L"", WS_CHILD | WS_VISIBLE, frame);
  notes.clear();  // what creation itself reported (its first size and place)

  // The result tells whether the window was visible before the call, not whether the call worked:
  // false here, true on the next line.
  EXPECT_FALSE(ShowWindow(frame, SW_SHOWNORMAL));  // was hidden
  EXPECT_TRUE(ShowWindow(frame, SW_MINIMIZE));
  EXPECT_TRUE(IsIconic(frame));
  RECT normal{};
  // Read while the window is minimised, this rectangle gives the width that restoring must bring
  // back later, so minimising has to leave the normal size in place.
  GetWindowRect(frame, &normal);
  ShowWindow(frame, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(frame));
  EXPECT_FALSE(IsIconic(frame));
  RECT maximised{};
  RECT work{};
  GetWindowRect(frame, &maximised);
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(maximised.right - maximised.left, work.right - work.left);
  EXPECT_EQ(maximised.bottom - maximised.top, work.bottom - work.top);
  // Restoring from the maximised state returns to the normal one, not to the minimised state that
  // came before it.
  ShowWindow(frame, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(frame));
  RECT restored{};
  GetWindowRect(frame, &restored);
  EXPECT_EQ(restored.right - restored.left, normal.right - normal.left);
  // Maximising moves the window to the work area and restoring moves it back, each with its size kind.
  std::vector<std::pair<UINT, WPARAM>> expected = {{WM_SHOWWINDOW, TRUE}, {WM_SIZE, SIZE_MINIMIZED},
                                                   {WM_MOVE, 0},          {WM_SIZE, SIZE_MAXIMIZED},
                                                   {WM_MOVE, 0},          {WM_SIZE, SIZE_RESTORED}};
  EXPECT_EQ(notes, expected);

  notes.clear();
  // Place and size both change, so two messages come, the move first. WM_SIZE carries the new
  // client size in lParam, width in the low word and height in the high word.
  EXPECT_TRUE(MoveWindow(frame, 100, 50, 640, 480, TRUE));
  expected = {{WM_MOVE, 0}, {WM_SIZE, SIZE_RESTORED}};
  EXPECT_EQ(notes, expected);
  EXPECT_EQ(lastSize, MAKELPARAM(640, 480));
  // A child's place counts from its parent's client area. With the frame at (100, 50), the child
  // lands at 100 + 5 = 105 and 50 + 6 = 56, and its right edge is at 105 + 20 = 125.
  SetWindowPos(child, nullptr, 5, 6, 20, 10, SWP_NOZORDER);
  RECT rect;
  ASSERT_TRUE(GetWindowRect(child, &rect));
  EXPECT_EQ(rect.left, 105);
  EXPECT_EQ(rect.top, 56);
  EXPECT_EQ(rect.right, 125);
  ASSERT_TRUE(GetClientRect(frame, &rect));
  EXPECT_EQ(rect.right, 640);
  EXPECT_EQ(rect.bottom, 480);
  // Through the child, (1, 2) becomes (105 + 1, 56 + 2) = (106, 58) on the screen; back through
  // the frame at (100, 50) it becomes (6, 8).
  POINT point{1, 2};
  ASSERT_TRUE(ClientToScreen(child, &point));
  EXPECT_EQ(point.x, 106);
  EXPECT_EQ(point.y, 58);
  ASSERT_TRUE(ScreenToClient(frame, &point));
  EXPECT_EQ(point.x, 6);
  EXPECT_EQ(point.y, 8);
  EXPECT_TRUE(IsChild(frame, child));
  EXPECT_FALSE(IsChild(child, frame));

  ShowWindow(frame, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child));  // a child is seen only with its parent
  SetWindowPos(frame, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  EXPECT_TRUE(IsWindowVisible(child));
  DestroyWindow(frame);
}

TEST_F(WindowTest, FocusMovesWithNotificationsAndSetParentRehomesAWindow) {
  std::vector<UINT> focusNotes;
  WindowHandler handler = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
      focusNotes.push_back(message);
    }
    return std::nullopt;
  };
  HWND frame = CreateScriptedWindow(&handler, L"OrvaScripted", L"Frame");
  HWND other = CreateScriptedWindow(&handler, L"OrvaScripted", L"Other");
  // SetFocus returns the window that had the focus before, so null is the right answer for the
  // first call. The second call notifies the loser before the winner, which gives the three notes
  // checked below.
  EXPECT_EQ(SetFocus(frame), nullptr);
  EXPECT_EQ(SetFocus(other), frame);
  EXPECT_EQ(GetFocus(), other);
  EXPECT_EQ(focusNotes, (std::vector<UINT>{WM_SETFOCUS, WM_KILLFOCUS, WM_SETFOCUS}));
  EXPECT_TRUE(SetForegroundWindow(frame));
  EXPECT_EQ(GetForegroundWindow(), frame);

  // The style is changed first, so the window already counts as a child when it gets its new
  // parent. SetParent returns the former parent, and null is no failure here because the window
  // was top level; the checks after it show that the move took place.
  SetWindowLong(other, GWL_STYLE, static_cast<LONG>(WS_CHILD));
  EXPECT_EQ(SetParent(other, frame), nullptr);
  EXPECT_EQ(GetParent(other), frame);
  EXPECT_EQ(GetWindow(frame, GW_CHILD), other);
  EXPECT_EQ(FindWindow(nullptr, L"Other"), nullptr);  // no longer top level
  // Here null does mean failure, which only the last error tells apart from a former parent of
  // null.
  EXPECT_EQ(SetParent(frame, other), nullptr);         // a window cannot go under its own child
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  DestroyWindow(frame);
  EXPECT_FALSE(IsWindow(other));
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTest, LastActivePopupIsTheFrontVisibleOwnedWindow) {
  WindowHandler nothing;
  HWND frame = CreateScriptedWindow(&nothing, L"OrvaScripted", L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  EXPECT_EQ(GetLastActivePopup(frame), frame);
  // Hidden pop-ups are passed over: Dialog is chosen although Later is newer, until Later is
  // shown. With no owned window at all, the answer is the frame itself.
  HWND hidden = CreateScriptedWindow(&nothing, L"OrvaScripted", L"Hidden", WS_POPUP, frame);
  HWND dialog = CreateScriptedWindow(&nothing, L"OrvaScripted", L"Dialog", WS_POPUP | WS_VISIBLE, frame);
  HWND later = CreateScriptedWindow(&nothing, L"OrvaScripted", L"Later", WS_POPUP, frame);
  EXPECT_EQ(GetLastActivePopup(frame), dialog);
  ShowWindow(later, SW_SHOW);
  EXPECT_EQ(GetLastActivePopup(frame), later);
  EXPECT_NE(hidden, nullptr);
  // An owner a modal box disabled passes the activation on to the box.
  EnableWindow(frame, FALSE);
  EXPECT_TRUE(SetForegroundWindow(frame));
  EXPECT_EQ(GetForegroundWindow(), later);
  EnableWindow(frame, TRUE);
  EXPECT_TRUE(SetForegroundWindow(frame));
  EXPECT_EQ(GetForegroundWindow(), frame);

  std::promise<DWORD> started;
  std::promise<void> finish;
  std::thread worker([&] {
    MSG msg;
    // Looking for a message gives the worker thread a message queue, which AttachThreadInput
    // needs. The worker then waits so that its thread still exists during the call, and `finish`
    // must be set before the join or the join would not return.
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    started.set_value(GetCurrentThreadId());
    finish.get_future().wait();
  });
  DWORD workerId = started.get_future().get();
  EXPECT_TRUE(AttachThreadInput(GetCurrentThreadId(), workerId, TRUE));
  EXPECT_FALSE(AttachThreadInput(GetCurrentThreadId(), 0x7FFFFFF0, TRUE));
  finish.set_value();
  worker.join();
  DestroyWindow(frame);
}

TEST_F(WindowTest, UnknownAndDestroyedHandlesFailWithoutHarm) {
  WindowHandler nothing;
  HWND destroyed = CreateScriptedWindow(&nothing);
  DestroyWindow(destroyed);
  HWND madeUp = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x12345678));
  // The shift needs a 64-bit uintptr_t; it puts 999999 in the upper half of the handle and 0x20 in
  // the lower half.
  HWND otherPid = reinterpret_cast<HWND>((static_cast<uintptr_t>(999999) << 32) | 0x20);
  // Each function returns true when the call failed in its own way, since the sign of failure
  // differs: false, zero, null, or an output left alone.
  struct SCall {
    const char* name;
    std::function<bool(HWND)> failsAsWin32Does;
  };
  const SCall calls[] = {
      {"IsWindow", [](HWND w) { return !IsWindow(w); }},
      {"DestroyWindow", [](HWND w) { return !DestroyWindow(w); }},
      {"SendMessage", [](HWND w) { return SendMessage(w, WM_USER, 0, 0) == 0; }},
      {"PostMessage", [](HWND w) { return !PostMessage(w, WM_USER, 0, 0); }},
      {"SendMessageTimeout",
       [](HWND w) { return SendMessageTimeout(w, WM_USER, 0, 0, SMTO_ABORTIFHUNG, 100, nullptr) == 0; }},
      {"GetWindowText",
       [](HWND w) {
         // The buffer starts with text in it, so the check shows that a failed call still leaves
         // an empty string behind.
         wchar_t text[8] = L"x";
         return GetWindowText(w, text, 8) == 0 && text[0] == 0;
       }},
      {"SetWindowText", [](HWND w) { return !SetWindowText(w, L"t"); }},
      {"GetClassName", [](HWND w) { wchar_t name[8]; return GetClassName(w, name, 8) == 0; }},
      {"GetWindowLongPtr", [](HWND w) { return GetWindowLongPtr(w, GWL_STYLE) == 0; }},
      {"SetWindowLongPtr", [](HWND w) { return SetWindowLongPtr(w, GWLP_USERDATA, 5) == 0; }},
      {"GetWindowThreadProcessId",
       [](HWND w) {
         // Unlike the text buffer above, this output must keep its old value when the call fails,
         // and the 7 makes that visible.
         DWORD pid = 7;
         return GetWindowThreadProcessId(w, &pid) == 0 && pid == 7;
       }},
      {"ShowWindow", [](HWND w) { return !ShowWindow(w, SW_SHOW); }},
      {"SetWindowPos", [](HWND w) { return !SetWindowPos(w, HWND_TOPMOST, 0, 0, 1, 1, 0); }},
      {"MoveWindow", [](HWND w) { return !MoveWindow(w, 0, 0, 1, 1, TRUE); }},
      {"GetWindowRect", [](HWND w) { RECT r; return !GetWindowRect(w, &r); }},
      {"GetClientRect", [](HWND w) { RECT r; return !GetClientRect(w, &r); }},
      {"SetForegroundWindow", [](HWND w) { return !SetForegroundWindow(w); }},
      {"SetFocus", [](HWND w) { return SetFocus(w) == nullptr; }},
      {"SetTimer", [](HWND w) { return SetTimer(w, 1, 10, nullptr) == 0; }},
      {"KillTimer", [](HWND w) { return !KillTimer(w, 1); }},
      {"GetParent", [](HWND w) { return GetParent(w) == nullptr; }},
      {"SetParent", [](HWND w) { return SetParent(w, nullptr) == nullptr; }},
      {"GetWindow", [](HWND w) { return GetWindow(w, GW_HWNDNEXT) == nullptr; }},
  };
  for (HWND bad : {madeUp, otherPid, destroyed}) {
    for (const SCall& call : calls) {
      // Cleared before each call, so an error code left by the previous entry cannot make this one
      // pass.
      SetLastError(ERROR_SUCCESS);
      EXPECT_TRUE(call.failsAsWin32Does(bad)) << call.name << " on " << bad;
      EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE) << call.name << " on " << bad;
    }
  }
  EXPECT_FALSE(IsWindow(nullptr));
  EXPECT_FALSE(PostThreadMessage(0x7FFFFFF0, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
  MSG msg;
  // GetMessage has three outcomes: 0 stands for WM_QUIT and -1 for an error, so a loop that tests
  // only for non-zero would go on after a bad handle.
  EXPECT_EQ(GetMessage(&msg, madeUp, 0, 0), -1);
}

TEST_F(WindowTest, OnlyTheMarkedThreadCountsAsTheUiThread) {
  EXPECT_TRUE(win::IsUiThread());
  bool workerIsUi = true;
  // Joining at once makes it safe to read the flag on this thread. It starts as true, so a false
  // result must have come from the worker.
  std::thread([&] { workerIsUi = win::IsUiThread(); }).join();
  EXPECT_FALSE(workerIsUi);
  std::thread([&] {
    // Marking moves the role and does not add a second UI thread: afterwards the worker counts and
    // the main thread no longer does.
    win::MarkUiThread();
    workerIsUi = win::IsUiThread();
  }).join();
  EXPECT_TRUE(workerIsUi);
  EXPECT_FALSE(win::IsUiThread());
  // Gives the mark back to the main thread, both for later tests in this process and for the check
  // below, which needs a new thread to be the wrong one.
  win::MarkUiThread();

  // The threadsafe style runs the death test in a freshly started copy of the test program instead
  // of a bare fork, which suits a process that uses threads. The text is matched against what the
  // dying process writes to its error output.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(std::thread([] { win::AssertOnUiThread(); }).join(), "belongs to the UI thread");
}

}  // namespace
}  // namespace orva::test
