/*
 * Finds the window a video belongs over and puts the video back there, working each time from a
 * fresh list of the root's children. The lookup walks that bottom-first list from its end, so the
 * topmost match wins. The restack compares positions in the list and sends a request only when the
 * order is wrong.
 */
#include "platform/maker/videoplayer/show_stacking.h"

#include <algorithm>
#include <vector>

namespace orva::videoplayer {

namespace {

// The root's children, bottom first, as the server stacks them.
std::vector<Window> StackedTopLevels(Display* display) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return {};
  std::vector<Window> stacked(children, children + count);
  if (children) XFree(children);
  return stacked;
}

// The right and bottom edges are exclusive: with x 100 and width 50, 149 hits and 150 misses.
bool ShowsAt(Display* display, Window window, int x, int y) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  return attributes.map_state == IsViewable && attributes.c_class == InputOutput && !attributes.override_redirect &&
         x >= attributes.x && x < attributes.x + attributes.width && y >= attributes.y &&
         y < attributes.y + attributes.height;
}

}  // namespace

Window ShowWindowAt(Display* display, int x, int y) {
  const std::vector<Window> stacked = StackedTopLevels(display);
  for (auto window = stacked.rbegin(); window != stacked.rend(); ++window) {
    if (ShowsAt(display, *window, x, y)) return *window;
  }
  return None;
}

void KeepOverTheShow(Display* display, Window video, Window show, const std::set<Window>& videos) {
  const std::vector<Window> stacked = StackedTopLevels(display);
  const auto showAt = std::find(stacked.begin(), stacked.end(), show);
  const auto videoAt = std::find(stacked.begin(), stacked.end(), video);
  if (showAt == stacked.end() || videoAt == stacked.end()) return;
  // The order show, first video, second video passes for the second one; show, notice, video does
  // not, and the video goes under the notice. Without this test two videos over one show would
  // keep swapping places, since each swap brings a notification that starts another pass.
  if (showAt < videoAt && std::all_of(showAt + 1, videoAt, [&](Window w) { return videos.contains(w); })) return;
  XWindowChanges changes{};
  changes.sibling = show;
  changes.stack_mode = Above;
  XConfigureWindow(display, video, CWSibling | CWStackMode, &changes);
}

}  // namespace orva::videoplayer
