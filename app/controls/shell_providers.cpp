#include "app/controls/shell_providers.h"

#include <utility>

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

class CNoOwnerShadow : public IOwnerShadow {
 public:
  void SetOverlayRect(const RECT&) override {}
  void Create(HWND) override {}
};

CNoSlideShow g_noSlideShow;
CNoExplorers g_noExplorers;
ISlideShowWindow* g_slideShow = &g_noSlideShow;
IExplorerWindows* g_explorers = &g_noExplorers;

std::function<std::unique_ptr<IOwnerShadow>()>& ShadowFactory() {
  static std::function<std::unique_ptr<IOwnerShadow>()> factory;
  return factory;
}

}  // namespace

void InstallSlideShowWindow(ISlideShowWindow* provider) { g_slideShow = provider ? provider : &g_noSlideShow; }
ISlideShowWindow& SlideShow() { return *g_slideShow; }
void InstallExplorerWindows(IExplorerWindows* provider) { g_explorers = provider ? provider : &g_noExplorers; }
IExplorerWindows& Explorers() { return *g_explorers; }

void InstallOwnerShadowFactory(std::function<std::unique_ptr<IOwnerShadow>()> factory) {
  ShadowFactory() = std::move(factory);
}

std::unique_ptr<IOwnerShadow> MakeOwnerShadow() {
  if (ShadowFactory()) return ShadowFactory()();
  return std::make_unique<CNoOwnerShadow>();
}

// The window layer has one screen of a fixed size, the one its window
// centring uses; the display backend brings the monitors.
RECT MonitorRectNearest(HWND) { return RECT{0, 0, 1920, 1080}; }
