#include "platform/win/x11_window_manager.h"

#include <X11/Xatom.h>

#include "platform/win/x11_property.h"

namespace orva::win {

bool WindowManagerRuns(Display* d) {
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  return ReadLongProperty(d, DefaultRootWindow(d), check, XA_WINDOW, 1).size() == 1;
}

}  // namespace orva::win
