// A top-window list that keeps the lists as the plug-in host does and notes
// each call ("AddTopmost", "Remove") with its window, installed for the
// object's lifetime. Header only.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/services/top_window_list.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace orva::test {

// Keeps two window lists in the order windows were added, and logs each change before applying it.
// The adding methods first take the window out of both lists, so through them a window sits in one
// list at most, and once. Lookups read the lists without logging.
class CRecordingTopWindowList : public ITopWindowList {
 public:
  CRecordingTopWindowList() { TopWindowListSlot::Install(this); }
  ~CRecordingTopWindowList() override { TopWindowListSlot::Install(nullptr); }
  CRecordingTopWindowList(const CRecordingTopWindowList&) = delete;
  CRecordingTopWindowList& operator=(const CRecordingTopWindowList&) = delete;

  void AddTopmost(HWND window) override {
    calls.emplace_back("AddTopmost", window);
    // Adding again moves the window: after AddNormal(A), AddNormal(B) and AddTopmost(A), topmost
    // holds A and normal holds B. A null window is logged but not stored.
    Take(window);
    if (window != nullptr) topmost.push_back(window);
  }
  void AddNormal(HWND window) override {
    calls.emplace_back("AddNormal", window);
    Take(window);
    if (window != nullptr) normal.push_back(window);
  }
  void Remove(HWND window) override {
    calls.emplace_back("Remove", window);
    Take(window);
  }
  HWND FindVisibleWindow(bool& inTopmost) override {
    // Topmost windows win over normal ones, and within a list the earliest added visible one is
    // returned. The flag is written on both outcomes.
    for (auto* list : {&topmost, &normal}) {
      for (HWND window : *list) {
        if (IsWindowVisible(window)) {
          inTopmost = list == &topmost;
          return window;
        }
      }
    }
    inTopmost = false;
    return nullptr;
  }

  std::vector<std::pair<std::string, HWND>> calls;
  std::vector<HWND> topmost;
  std::vector<HWND> normal;

 private:
  void Take(HWND window) {
    std::erase(topmost, window);
    std::erase(normal, window);
  }
};

}  // namespace orva::test
