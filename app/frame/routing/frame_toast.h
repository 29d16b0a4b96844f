// The toasts the routers show. During a slide show the frame's own toast is
// off and hidden behind the show, so a toast then goes over the show window,
// where the teacher looks; otherwise over the frame.
#pragma once

#include <string>

#include "platform/win/win_types.h"

void ShowFrameToast(const std::wstring& text, DWORD durationMs);
// The text of a language id in the current language.
void ShowFrameToast(int languageId, DWORD durationMs);
