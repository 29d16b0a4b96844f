#include "app/controls/shell_providers.h"

#include "platform/win/screen.h"

namespace {

class CNoSlideShow : public ISlideShowWindow {
 public:
  HWND SlideShowWindow() override { return nullptr; }
  bool IsSlideShowRunning() override { return false; }
};

class CNoExplorers : public IExplorerWindows {
 public:
  void ShowGroupExplorerTop(bool) override {}
  void HideItemExplorer() override {}
};

CNoSlideShow g_noSlideShow;
CNoExplorers g_noExplorers;
ISlideShowWindow* g_slideShow = &g_noSlideShow;
IExplorerWindows* g_explorers = &g_noExplorers;

}  // namespace

void InstallSlideShowWindow(ISlideShowWindow* provider) { g_slideShow = provider ? provider : &g_noSlideShow; }
ISlideShowWindow& SlideShow() { return *g_slideShow; }
void InstallExplorerWindows(IExplorerWindows* provider) { g_explorers = provider ? provider : &g_noExplorers; }
IExplorerWindows& Explorers() { return *g_explorers; }

RECT MonitorRectNearest(HWND window) {
  MONITORINFO info{};
  GetMonitorInfo(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcMonitor;
}
