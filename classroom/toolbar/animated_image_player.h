// Two small operations other parts of the program use: whether Windows is at
// least 6.minor (2 asks for Windows 8, 0 for Vista), and the animated-image
// player launcher for the phone commands.
#pragma once

#include <string>

bool IsWindowsVersionAtLeast(int minor);

// Starts bin\Loopvue with one of the player's own arguments ("4", "5" or "6",
// as phones name the kinds), working in bin, after ending the player this
// program started before, never a player of the user's own. Any other text is
// refused: it came from a phone. True when the player started.
bool RunAnimatedImagePlayer(const std::wstring& argument);
