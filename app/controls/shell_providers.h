// What the program's controls need of windows that live higher up: the slide
// show (the stop box covers its monitor; the sliding tab asks whether one
// runs) and the explorers of the side panel. The shell installs the real
// ones; until then, and in tests that install none, no show runs and nothing
// is hidden.
#pragma once

#include "platform/win/win_types.h"

class ISlideShowWindow {
 public:
  virtual ~ISlideShowWindow() = default;
  // The current slide-show window, or null.
  virtual HWND SlideShowWindow() = 0;
  virtual bool IsSlideShowRunning() = 0;
};

class IExplorerWindows {
 public:
  virtual ~IExplorerWindows() = default;
  virtual void ShowGroupExplorerTop(bool show) = 0;
  virtual void HideItemExplorer() = 0;
};

void InstallSlideShowWindow(ISlideShowWindow* provider);
ISlideShowWindow& SlideShow();
void InstallExplorerWindows(IExplorerWindows* provider);
IExplorerWindows& Explorers();

// The whole rectangle of the monitor nearest to a window, in screen
// coordinates; the primary monitor's for no window.
RECT MonitorRectNearest(HWND window);
