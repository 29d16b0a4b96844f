// The virtual key a key symbol of an X keyboard stands for, and the character
// it types when the toolkit's own table gives one (Return, Tab, Escape ...).
#pragma once

#include <X11/Xlib.h>

#include "platform/win/win_types.h"

namespace orva::win {

// Letters and digits as their upper-case characters, function keys from 0x70,
// the numeric pad's digits from 0x60 (typing their digit), the named keys by
// the table, else the symbol itself. `character` is 0 when the key types nothing by the table.
WPARAM VirtualKeyOf(KeySym sym, wchar_t& character);

}  // namespace orva::win
