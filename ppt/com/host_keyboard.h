// Key presses for the presentation host, as a teacher would type them: each
// key goes down and up to the window that has the keyboard at that moment
// (the foreground window), with the modifier pressed before held until after.
#pragma once

#include <initializer_list>

#include "platform/win/win_types.h"

// The keys in order, each pressed and released; modifiers held around the last.
// False when no window had the keyboard.
bool PressHostKeys(std::initializer_list<WPARAM> modifiers, WPARAM key);
