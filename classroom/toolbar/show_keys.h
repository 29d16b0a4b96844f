// The show's own keys pressed while a window over the show has the keyboard
// (the show's tool bar after a click on it): a step forward or back goes
// through the pager, as the bar's step buttons do; the first and the last
// slide go through the show's controller, as a thumbnail's click does. A key
// posted to the office's show can be dropped with every key after it, which a
// step asked of its controller is not. UI thread only.
#pragma once

#include "platform/win/win_types.h"

// False for a key that is not one of the show's, or when there is no show to hand it to.
bool PassShowKey(WPARAM key);
