// The 3D presentation tool's reports to the frame (copy-data 2000): a JSON
// document {"msg": {"name": ..., "param": {...}}} whose name, in any case,
// is Begin (the show has its page count), ChangePage or End. Each becomes
// the frame command the presentation host's own show would give.
#pragma once

#include <string>

#include "platform/win/win_types.h"

inline constexpr WPARAM kCubeshowBeginCommand = 0x90001;
inline constexpr WPARAM kCubeshowEndCommand = 0x90002;
inline constexpr WPARAM kCubeshowPageCommand = 0x90003;

// Unparsable text and other names do nothing.
void HandleCubeshowMessage(HWND frame, const std::string& text);
