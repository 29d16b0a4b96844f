// The start-up steps whose outcome depends on settings, the teacher's answer
// or running programs, apart from the sequence so that each can be tried on
// its own. UI thread, during start-up.
#pragma once

#include <string>

#include "app/settings/setting_keys.h"

namespace setting {
// The program that opens documents and addresses on the desktop.
inline constexpr SSettingKey kDesktopOpener{L"config", L"DesktopOpener", L"xdg-open"};
// The list of the program files trusted to run (platform/win/trust.h): the
// programs a downloaded package brings start only when listed. Empty by
// default: none is trusted until an administrator names a list.
inline constexpr SSettingKey kProgramTrustList{L"config", L"ProgramTrustList", L""};
// Where the browser plug-in's installer is offered when its control is missing.
// Empty by default: no installer of that control exists for this desktop, so
// there is nothing to offer until an administrator names one.
inline constexpr SSettingKey kFlashInstallerUrl{L"config", L"FlashInstallerUrl", L""};
}  // namespace setting

inline constexpr int kStartupRefusedByTeacher = 6;

// Asks for the start-up password when one is set and records whether the
// teacher declined automatic login; false when the dialog was closed or cancelled.
bool AskStartupPassword();

// Offers the browser plug-in's installer when its control is not registered
// and an installer address is set; without one the teacher is never asked.
void OfferFlashInstaller();

// Running presentation hosts: in the presentation application's mode a
// visible application window is first put to the teacher, whose refusal gives
// kStartupRefusedByTeacher; then only the hosts this program started are
// ended. 0 when start-up goes on.
int CheckRunningHosts();

// The novice guides' tasks, loaded once before any frame attaches to them.
void LoadNoviceGuideTaskList();

// The cloud layer's list of requests held for a fresh token, and the script
// host with its host functions, both made before the frame.
void CreateHeldRequestsAndScripting();

// The message box start-up shows without an owner; its result (50 for the first button).
unsigned AskWithoutOwner(int content, int buttons);
