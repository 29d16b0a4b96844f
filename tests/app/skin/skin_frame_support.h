// A skinned test frame that records what the caption tells its frame, and the
// pointer events a display would post, for the skinned-frame tests.
#pragma once

#include <utility>
#include <vector>

#include "app/skin/skin_frame_wnd.h"
#include "app/skin/skin_image_cache.h"
#include "platform/win/pointer_input.h"
#include "tests/support/window_pump.h"

namespace orva::test {

class CRecordingSkinFrame : public CSkinFrameWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> buttonNotices;  // 9024: id, 1 enter / 2 move / 3 leave
  std::vector<UINT> commands;
  int closeCommands = 0;
  // Like the main frame, a close it is asked for only sets the closing flag.
  bool keepOpen = false;

  bool Open(int x, int y, int width, int height) {
    return CreateEx(0, nullptr, L"Orva Skin", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{x, y, x + width, y + height},
                    nullptr, 0) != FALSE;
  }
  bool HasNotice(WPARAM id, LPARAM kind) const {
    for (const auto& notice : buttonNotices) {
      if (notice.first == id && notice.second == kind) return true;
    }
    return false;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CAPTION_BUTTON_MOUSE) {
      buttonNotices.emplace_back(wParam, lParam);
      return 1;
    }
    if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
      ++closeCommands;
      if (keepOpen) {
        m_bClosing = true;
        return 0;
      }
    }
    return CSkinFrameWnd::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override {}  // the test owns the object
};

// What a display posts for the pointer at a point of the window (window coordinates).
inline void PointAt(HWND window, orva::win::EPointerEvent kind, POINT inWindow) {
  RECT rect{};
  GetWindowRect(window, &rect);
  PostMessage(window, orva::win::WM_ORVA_POINTER, kind,
              orva::win::PackScreenPoint(POINT{rect.left + inWindow.x, rect.top + inWindow.y}));
  PumpWindowMessages();
}

inline void ClickAt(HWND window, POINT inWindow) {
  PointAt(window, orva::win::kPointerMove, inWindow);
  PointAt(window, orva::win::kPointerLeftDown, inWindow);
  PointAt(window, orva::win::kPointerLeftUp, inWindow);
}

}  // namespace orva::test
