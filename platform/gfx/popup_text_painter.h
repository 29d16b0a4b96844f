// The drawing layer's painter for the window layer's popup texts (menu
// items, tooltips), in the GUI font. Window painting installs it once, so
// every program that paints windows shows the texts of its menus and tips.
#pragma once

namespace orva::gfx {

// Idempotent; always true, so that it can initialise a constant.
bool InstallPopupTextPainter();

}  // namespace orva::gfx
