#include "classroom/plugin/top_window_list.h"

#include <algorithm>

#include "platform/win/window.h"
#include "platform/win/window_placement.h"

void CTopWindowList::AddTopmost(HWND window) {
  RemoveAll(window);
  if (window != nullptr) m_topmost.push_back(window);
}

void CTopWindowList::AddNormal(HWND window) {
  RemoveAll(window);
  if (window != nullptr) m_normal.push_back(window);
}

void CTopWindowList::Remove(HWND window) { RemoveAll(window); }

// Both lists hold a handle once at most, so its first place is its only one.
void CTopWindowList::RemoveAll(HWND window) {
  std::erase(m_topmost, window);
  std::erase(m_normal, window);
}

HWND CTopWindowList::FindVisibleWindow(bool& topmost) {
  if (HWND window = FirstVisible(m_topmost)) {
    topmost = true;
    return window;
  }
  return FirstVisible(m_normal);
}

HWND CTopWindowList::FirstVisible(const std::vector<HWND>& windows) {
  const auto found = std::find_if(windows.begin(), windows.end(), [](HWND window) {
    return ::IsWindow(window) && ::IsWindowVisible(window);
  });
  return found != windows.end() ? *found : nullptr;
}
