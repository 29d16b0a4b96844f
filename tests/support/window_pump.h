// Runs the calling thread's messages until a condition holds, for tests of
// windows; header-only so that any test linking the window layer can use it.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/win/display.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_update.h"

namespace orva::test {

inline void PumpWindowMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessage(&msg);
  }
}

// False when `done` still fails after the deadline; generous, for loaded machines.
inline bool PumpMessagesUntil(const std::function<bool()>& done, int deadlineMs = 10000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    PumpWindowMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The same, one message at a time, for a condition that holds only for a while (an animation under way): the
// whole queue may hold all of it on a loaded machine, where each frame's timer is due again as the last one ends.
inline bool DispatchMessagesUntil(const std::function<bool()>& done, int deadlineMs = 10000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  MSG msg;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessage(&msg);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return true;
}

// The window as it shows after every pending paint.
inline orva::win::SFrame PaintedWindow(HWND window) {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  PumpWindowMessages();
  return orva::win::CaptureWindow(window);
}

}  // namespace orva::test
