// Small operations on the presentation host's own windows: placing the
// embedded editor window inside the main frame, nudging its thumbnail pane,
// closing its full-page File view, swapping the embedded window, and bringing
// the slide-show window forward. They work on the shared window handles only
// (never through the controllers' call lock), so any thread may call them;
// BringSlideShowWindowToTop joins input queues only while it runs.
#pragma once

#include "platform/win/win_types.h"

// The WM_SIZE type of a maximised frame.
inline constexpr int kSizeMaximized = 2;

// Places g_hPPTWnd over the frame's client area (width x height), pushing the
// host's title area above it. mainWindow is the program's main window (null
// before it exists); hostMode 0 the presentation application, else the suite.
void ResizeEmbeddedOfficeWindow(int width, int sizeType, int height, int hostMode, HWND mainWindow);

// Makes the host lay out its thumbnail pane again: 3 pixels narrower when its
// width is even, 3 wider when odd, so two calls bring it back.
void NudgeThumbnailsPane();

// Closes the host's full-page File view shown inside mainWindow (2010 and later).
void CloseBackstageView(HWND mainWindow);

// Shows window, hides the previous embedded window and makes window the
// embedded one; the caller lets the frame's pane lay itself out again.
void SwitchEmbeddedPPTWindow(HWND window);

bool IsSlideShowWindowValid();
// No popup of the show's thread lies over the show window; false without a show.
bool IsSlideShowWindowUncovered();
void ActivateSlideShowWindow(bool focus);

// A window of ours over the show that holds the show's keys and passes them on: the drawing panel, which the
// teacher's ink is on. While it is shown, what steps the show or sets its pointer leaves the show where it is and
// gives the holder the keyboard back, since a full screen show that takes the keyboard comes over every window; the
// holder, told by kTakeTheShowsKeysMessage, takes the foreground on its own thread. Any thread.
inline constexpr UINT kTakeTheShowsKeysMessage = 0x8000 + 0x0163;
void SetShowKeysHolder(HWND holder);
// Forgets the holder only while it is still this window: a new one may have come meanwhile.
void ForgetShowKeysHolder(HWND holder);
// The holder while it is shown, else null.
HWND ShownShowKeysHolder();
// Tells the shown holder to take the keyboard back; false when none is shown.
bool GiveTheShowsKeysBack();
// Raises the show window above everything once, without leaving it topmost.
void BringSlideShowWindowToTop();
