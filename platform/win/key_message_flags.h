// Flags the window layer keeps in the lParam of its key messages.
#pragma once

#include "platform/win/win_types.h"

namespace orva::win {

// A key message whose characters the display has posted itself (as its input
// method committed them, in the keyboard's layout), so TranslateMessage adds
// none: one of the bits Windows keeps reserved there.
inline constexpr LPARAM kKeyCharactersPosted = LPARAM{1} << 25;
// A key of the keyboard itself (typed on the display or pressed with
// keybd_event): like Windows' input queue, it goes to the window that has the
// focus when its thread takes it, since a click queued before it may move the
// focus by then. Cleared as it is taken.
inline constexpr LPARAM kKeyFollowsTheFocus = LPARAM{1} << 26;

}  // namespace orva::win
