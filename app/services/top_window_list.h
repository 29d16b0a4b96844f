// The windows that must stay in front of the slide show: a top-most list and a
// normal list of window handles, each handle in at most one of them and at
// most once. Tool windows register themselves while they show (the magic
// pen's zoom view as top-most, the desktop tool bar as normal) and take
// themselves out when they close; the slide-show tool bar's top-most timer
// asks which window to raise. UI thread only.
//
// The classroom plug-in host keeps the lists; until it is installed the
// default keeps nothing and finds nothing.
#pragma once

#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

class ITopWindowList {
 public:
  virtual ~ITopWindowList() = default;
  // Out of both lists, then to the end of the top-most one; null is only removed.
  virtual void AddTopmost(HWND window) = 0;
  // Out of both lists, then to the end of the normal one; null is only removed.
  virtual void AddNormal(HWND window) = 0;
  virtual void Remove(HWND window) = 0;
  // The first visible window of the top-most list (topmost set), else of the
  // normal list; null when none shows.
  virtual HWND FindVisibleWindow(bool& topmost) = 0;
};

namespace top_window_list {

struct SNone : ITopWindowList {
  void AddTopmost(HWND) override {}
  void AddNormal(HWND) override {}
  void Remove(HWND) override {}
  HWND FindVisibleWindow(bool& topmost) override {
    topmost = false;
    return nullptr;
  }
};

}  // namespace top_window_list

using TopWindowListSlot = TServiceSlot<ITopWindowList, top_window_list::SNone>;
