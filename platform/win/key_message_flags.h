// Flags the window layer keeps in the lParam of its key messages.
#pragma once

#include "platform/win/win_types.h"

namespace orva::win {

// A key message whose characters the display has posted itself (as its input
// method committed them, in the keyboard's layout), so TranslateMessage adds
// none: one of the bits Windows keeps reserved there.
inline constexpr LPARAM kKeyCharactersPosted = LPARAM{1} << 25;

}  // namespace orva::win
