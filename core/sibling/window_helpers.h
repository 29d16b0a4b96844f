// Acting on windows outside the program's own frame: signals to the embedded
// browser control's window (class "CEFOCX") at presentation events, raising
// cover windows and forcing one window to the foreground, the animated-image
// player Loopvue, and the taskbar and Start-menu pins. No state; nothing is
// logged. RefocusBrowserWindowsThread runs on a thread of its own, the rest
// on the calling thread.
#pragma once

#include <string>

#include "platform/win/win_types.h"

inline constexpr wchar_t kBrowserControlClass[] = L"CEFOCX";
inline constexpr UINT kBrowserShowBeginMessage = 1011;
inline constexpr UINT kBrowserSlideMessage = 1009;
inline constexpr UINT kBrowserPluginMessage = 1014;
inline constexpr UINT kBrowserRefocusMessage = 1008;
inline constexpr UINT kBrowserLanguageMessageBase = 1018;  // + [Option] LanguageItem

void NotifyBrowserControlOnShowBegin();
void NotifyBrowserControlOnSlide();
void NotifyBrowserControlFromPlugin();
unsigned RefocusBrowserWindowsThread(void* unused);
bool IsBrowserPopupVisible();

void RaiseCoverWindowsTopmost();
void ForceForegroundWindow(HWND window);

// Ends every running player, then starts bin\Loopvue with the argument as one
// argument (never re-split), working in bin; true when it started.
bool StartLoopvuePlayer(const std::wstring& argument);

// This desktop's shell offers no pin verb: a program that exists counts as
// pinned (nothing left to pin), pinning and unpinning do nothing and say so.
bool IsPinnedToTaskbar(const std::wstring& programPath);
bool LockToWin7TaskBar(const std::wstring& programPath);
bool UnpinFromStartMenu(const std::wstring& itemPath);
