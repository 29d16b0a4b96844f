#include "platform/win/x11_window_manager.h"

#include <X11/Xatom.h>

namespace orva::win {

bool WindowManagerRuns(Display* d) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* value = nullptr;
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  const bool runs = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                       &left, &value) == Success &&
                    count == 1;
  if (value) XFree(value);
  return runs;
}

}  // namespace orva::win
