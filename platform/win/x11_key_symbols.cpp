#include "platform/win/x11_key_symbols.h"

#include <X11/keysym.h>

namespace orva::win {

namespace {

struct SKeyMapping {
  KeySym sym;
  WPARAM virtualKey;
  wchar_t character;  // 0: no WM_CHAR
};

const SKeyMapping kKeys[] = {
    {XK_Return, 0x0D, L'\r'}, {XK_KP_Enter, 0x0D, L'\r'}, {XK_BackSpace, 0x08, 0x08}, {XK_Tab, 0x09, L'\t'},
    {XK_Escape, 0x1B, 0x1B},  {XK_Left, 0x25, 0},         {XK_Up, 0x26, 0},          {XK_Right, 0x27, 0},
    {XK_Down, 0x28, 0},       {XK_Delete, 0x2E, 0},       {XK_Home, 0x24, 0},        {XK_End, 0x23, 0},
    {XK_Prior, 0x21, 0},      {XK_Next, 0x22, 0},         {XK_Shift_L, 0x10, 0},     {XK_Shift_R, 0x10, 0},
    {XK_Control_L, 0x11, 0},  {XK_Control_R, 0x11, 0},    {XK_Alt_L, 0x12, 0},       {XK_Alt_R, 0x12, 0},
};

}  // namespace

WPARAM VirtualKeyOf(KeySym sym, wchar_t& character) {
  character = 0;
  for (const SKeyMapping& mapping : kKeys) {
    if (mapping.sym == sym) {
      character = mapping.character;
      return mapping.virtualKey;
    }
  }
  if (sym >= XK_F1 && sym <= XK_F24) return 0x70 + (sym - XK_F1);
  if (sym >= XK_KP_0 && sym <= XK_KP_9) {
    character = static_cast<wchar_t>(L'0' + (sym - XK_KP_0));
    return 0x60 + (sym - XK_KP_0);
  }
  if (sym >= XK_a && sym <= XK_z) return 'A' + (sym - XK_a);
  return static_cast<WPARAM>(sym & 0xFFFF);
}

}  // namespace orva::win
