// Showing the desktop, as the shell's toggle-desktop does: asked of the window
// manager by the EWMH _NET_SHOWING_DESKTOP request when it says it offers
// that. UI thread (it reads the window table); each request opens its own display connection.
#pragma once

namespace orva::win {

// False, and nothing asked, without a display or a window manager that offers it. `show` false ends the
// showing: a window manager that brings back only the window activated meanwhile (the show, on the way back from
// the desktop) keeps every other one hidden until then, the frame too. Windows of this program that it minimised
// meanwhile, though the program left them shown, are asked back.
bool RequestShowingDesktop(bool show = true);

}  // namespace orva::win
