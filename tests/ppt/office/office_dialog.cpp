#include "tests/ppt/office/office_dialog.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

COfficeDialogStandIn::COfficeDialogStandIn(unsigned long owner) : m_display(XOpenDisplay(nullptr)) {
  if (m_display == nullptr) return;
  m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 100, 100, 200, 100, 0, 0, 0);
  XSetTransientForHint(m_display, m_window, owner);
  XMapWindow(m_display, m_window);
  XSync(m_display, False);
}

COfficeDialogStandIn::~COfficeDialogStandIn() {
  if (m_display == nullptr) return;
  XDestroyWindow(m_display, m_window);
  XCloseDisplay(m_display);
}
