// What the program's controls need of windows that live higher up: the slide
// show (the stop box covers its monitor; the sliding tab asks whether one
// runs), the explorers of the side panel, and the dimming layer that a box
// puts over its owner. The shell installs the real ones; until then, and in
// tests that install none, nothing runs, nothing is dimmed and nothing is hidden.
#pragma once

#include <functional>
#include <memory>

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

// A translucent layer over the owner's rectangle, leaving the box's own area clear.
class IOwnerShadow {
 public:
  virtual ~IOwnerShadow() = default;
  virtual void SetOverlayRect(const RECT& ownerRect) = 0;
  virtual void Create(HWND box) = 0;
};

void InstallSlideShowWindow(ISlideShowWindow* provider);
ISlideShowWindow& SlideShow();
void InstallExplorerWindows(IExplorerWindows* provider);
IExplorerWindows& Explorers();
void InstallOwnerShadowFactory(std::function<std::unique_ptr<IOwnerShadow>()> factory);
std::unique_ptr<IOwnerShadow> MakeOwnerShadow();

// The rectangle of the screen a window is on, in screen coordinates.
RECT MonitorRectNearest(HWND window);
