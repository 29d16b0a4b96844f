// CTopWindowList: the windows the slide-show tool bar's top-most timer keeps in
// front of the show. The magic pen adds its zoom view as top-most, the desktop
// tool bar and the classroom plug-in's own windows are added as normal. A
// handle is in one list at most, once; dead handles stay until removed and are
// passed over. UI thread only.
#pragma once

#include <vector>

#include "app/services/top_window_list.h"

class CTopWindowList : public ITopWindowList {
 public:
  void AddTopmost(HWND window) override;
  void AddNormal(HWND window) override;
  void Remove(HWND window) override;
  // The flag is set only for a window of the top-most list; the caller clears it first.
  HWND FindVisibleWindow(bool& topmost) override;

 private:
  static HWND FirstVisible(const std::vector<HWND>& windows);
  void RemoveAll(HWND window);

  std::vector<HWND> m_topmost;
  std::vector<HWND> m_normal;
};
