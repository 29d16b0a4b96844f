// Starting a subject tool's page in the course player over the slide show:
// "OSR", the page (the player configuration folder, the tool's url and
// "?sys=pavlet") and the show window's handle as a decimal number (0 without
// a show). The words go in as an argument vector, so a url with blanks or
// quotes stays one argument; a command line longer than the player accepts
// (519 characters, counted in the player's own quoted form) is refused.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

inline constexpr size_t kCoursePlayerCommandLimit = 519;

// The player's arguments after its own path; nothing when too long.
std::optional<std::vector<std::wstring>> CoursePlayerArguments(const std::wstring& toolUrl, HWND slideShow);

// Starts the player from the program folder; false when refused or not started.
// A player that is not installed is named to the teacher, and nothing starts.
// With `process`, its handle is kept there for the caller to end and close.
bool StartCoursePlayer(const std::wstring& toolUrl, HWND slideShow, HANDLE* process = nullptr);

// The remembered slide-show window while it exists, else null.
HWND RunningSlideShowWindow();
