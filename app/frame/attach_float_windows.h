// Requests to place, refresh, show and hide the frame's four floating windows
// (add slide 1925, exercise editing 1926, VR distribution 1927, add-on modules
// 1928). A request posts the window's placing message to the frame, whose
// handler creates the window on first use and moves it to its place over the
// host's window, or hides it while the frame is minimised or the start window
// covers the view. UI thread only.
#pragma once

#include <string>

#include "platform/win/window.h"

class CMainFrame;

inline constexpr unsigned kPlaceAddSlideWindowMessage = 1925;
inline constexpr unsigned kPlaceExercisesWindowMessage = 1926;
inline constexpr unsigned kPlaceVRDistributeWindowMessage = 1927;
inline constexpr unsigned kPlaceModularityWindowMessage = 1928;

void RequestAddSlideWindow(CMainFrame* frame);
void RefreshAddSlideWindow(CMainFrame* frame);
void HideAddSlideWindow();
int ShowExercisesEditWindow(CMainFrame* frame, const std::wstring& first, const std::wstring& second);
void RefreshExercisesEditWindow(CMainFrame* frame);
// 1 when it hid a visible window.
int HideExercisesEditWindow();
void ShowClassroomPlayWindows(const std::wstring& package, CMainFrame* frame, int number);
void RefreshVRDistributeWindow(CMainFrame* frame);
int HideVRDistributeWindow();
void RefreshModularityWindow(CMainFrame* frame);
// The four refreshes above, as the frame runs them whenever it moves or changes size.
void RefreshFloatWindows(CMainFrame* frame);
// Shows or hides the view's start window as its overlay and places the add-slide window again; 0 without a view.
int SetActiveViewFlag(CMainFrame* frame, bool flag);
// A floating window hidden because the frame went to the task bar is remembered, and its next refresh (the
// frame's size when it comes back) places it again: otherwise the add-slide bar, hidden by the minimise a slide
// show makes, stayed away after every show.
void PutAwayWhileMinimised(HWND window);
void ForgetPutAway(HWND window);
// 1 when the main window's last active pop-up is the main window, one of its floating windows or its toast.
int IsMainFramePopupActive();
