#include "platform/win/x11_monitors.h"

#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace orva::win {

std::vector<SMonitor> ReadXMonitors(Display* d) {
  std::vector<SMonitor> monitors;
  int count = 0;
  if (XRRMonitorInfo* found = XRRGetMonitors(d, DefaultRootWindow(d), True, &count)) {
    for (int i = 0; i < count; ++i) {
      if (found[i].width <= 0 || found[i].height <= 0) continue;
      SMonitor monitor;
      monitor.rect = RECT{found[i].x, found[i].y, found[i].x + found[i].width, found[i].y + found[i].height};
      monitor.work = monitor.rect;
      monitor.primary = found[i].primary != 0;
      monitors.push_back(monitor);
    }
    XRRFreeMonitors(found);
  }
  if (monitors.empty()) {
    int screen = DefaultScreen(d);
    SMonitor whole;
    whole.rect = RECT{0, 0, DisplayWidth(d, screen), DisplayHeight(d, screen)};
    whole.work = whole.rect;
    monitors.push_back(whole);
  }
  if (std::none_of(monitors.begin(), monitors.end(), [](const SMonitor& m) { return m.primary; })) {
    monitors.front().primary = true;
  }
  std::stable_partition(monitors.begin(), monitors.end(), [](const SMonitor& m) { return m.primary; });
  return monitors;
}

}  // namespace orva::win
