// The show's own keys pressed while a window over the show has the keyboard
// (the show's tool bar after a click on it): a step forward or back goes
// through the pager, as the bar's step buttons do; the first and the last
// slide are the show's own keys, handed to the show's window. UI thread only.
#pragma once

#include "platform/win/win_types.h"

// False for a key that is not one of the show's, or when there is no show to hand it to.
bool PassShowKey(WPARAM key);
