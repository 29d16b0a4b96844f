#include "platform/win/display.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/win/display_frames.h"
#include "platform/win/rect_math.h"
#include "platform/win/window_table.h"
#include "platform/win/x11_display.h"

namespace orva::win {

RECT CDisplayFrames::Store(HWND window, const uint32_t* pixels, SIZE size, const RECT& changed) {
  if (!pixels || size.cx <= 0 || size.cy <= 0) return RECT{};
  const RECT whole{0, 0, size.cx, size.cy};
  std::lock_guard guard(m_lock);
  SKept& kept = m_frames[window];
  const bool partial = kept.source == pixels && kept.frame.size.cx == size.cx && kept.frame.size.cy == size.cy;
  RECT area = whole;
  if (partial && !IntersectRect(&area, &changed, &whole)) return RECT{};
  if (!partial) {
    kept.frame.size = size;
    kept.frame.pixels.resize(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    kept.source = pixels;
  }
  const size_t width = static_cast<size_t>(area.right - area.left);
  for (LONG y = area.top; y < area.bottom; ++y) {
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(size.cx) + static_cast<size_t>(area.left);
    std::memcpy(kept.frame.pixels.data() + at, pixels + at, width * sizeof(uint32_t));
  }
  return area;
}

void CDisplayFrames::Forget(HWND window) {
  std::lock_guard guard(m_lock);
  m_frames.erase(window);
}

SFrame CDisplayFrames::Frame(HWND window) const {
  std::lock_guard guard(m_lock);
  auto found = m_frames.find(window);
  return found == m_frames.end() ? SFrame{} : found->second.frame;
}

bool CDisplayFrames::Read(HWND window, const std::function<void(const SFrame&)>& read) const {
  std::lock_guard guard(m_lock);
  auto found = m_frames.find(window);
  if (found == m_frames.end()) return false;
  read(found->second.frame);
  return true;
}

namespace {
std::atomic<LONG> g_offScreenWidth{1920};
std::atomic<LONG> g_offScreenHeight{1080};
}  // namespace

void SetOffScreenMonitorSize(SIZE size) {
  g_offScreenWidth = size.cx;
  g_offScreenHeight = size.cy;
}

SMonitor FixedMonitor() {
  SMonitor monitor;
  monitor.rect = RECT{0, 0, g_offScreenWidth.load(), g_offScreenHeight.load()};
  monitor.work = monitor.rect;
  monitor.primary = true;
  return monitor;
}

namespace {

class COffScreenDisplay : public IDisplay {
 public:
  const wchar_t* Name() const override { return L"off-screen"; }
  void Attach(HWND) override {}
  void Detach(HWND window) override { m_frames.Forget(window); }
  void Place(HWND) override {}
  void Show(HWND, bool) override {}
  void ShowState(HWND, DWORD) override {}
  void Retitle(HWND) override {}
  void Reparent(HWND) override {}
  void Restack(HWND) override {}
  void Activate(HWND) override {}
  void SetOpacity(HWND, BYTE) override {}
  void SetIcon(HWND, const std::vector<uint32_t>&, SIZE) override {}
  void Present(HWND window, const uint32_t* pixels, SIZE size, const RECT& changed) override {
    m_frames.Store(window, pixels, size, changed);
  }
  std::vector<SMonitor> Monitors() const override { return {FixedMonitor()}; }
  bool QueryPointer(POINT&, bool&) const override { return false; }
  unsigned long NativeWindow(HWND) const override { return 0; }
  SFrame Frame(HWND window) const override { return m_frames.Frame(window); }

 private:
  CDisplayFrames m_frames;
};

std::mutex g_choiceLock;
std::unique_ptr<IDisplay> g_display;
std::unique_ptr<IDisplay> g_retired;  // the previous display, kept until the next switch for late callers

IDisplay& CurrentLocked() {
  if (!g_display) g_display = std::make_unique<COffScreenDisplay>();
  return *g_display;
}

// Parents before children, so each X window finds its parent's.
void AttachTree(IDisplay& display, HWND parent) {
  CWindowTable& table = CWindowTable::Instance();
  for (HWND window : table.ChildrenOf(parent)) {
    display.Attach(window);
    AttachTree(display, window);
  }
}

void ShowTree(IDisplay& display, HWND parent) {
  CWindowTable& table = CWindowTable::Instance();
  for (HWND window : table.ChildrenOf(parent)) {
    std::optional<SWindowRecord> record = table.Find(window);
    if (record && (record->style & WS_VISIBLE)) display.Show(window, true);
    ShowTree(display, window);
  }
}

uint32_t Straight(uint32_t pixel) {
  uint32_t alpha = pixel >> 24;
  if (alpha == 0) return 0;
  if (alpha == 255) return pixel;
  auto channel = [&](int shift) { return std::min<uint32_t>(255, (((pixel >> shift) & 0xFF) * 255 + alpha / 2) / alpha); };
  return (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

uint32_t Premultiplied(uint32_t pixel) {
  uint32_t alpha = pixel >> 24;
  auto channel = [&](int shift) { return (((pixel >> shift) & 0xFF) * alpha + 127) / 255; };
  return (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// An opaque, fully visible window without a region covers what lies below:
// its pixels are copied (as opaque), which is what blending them gives.
void CopyOpaque(SFrame& target, const SFrame& source, POINT at) {
  const int left = std::max<int>(0, -at.x);
  const int right = std::min<int>(source.size.cx, target.size.cx - at.x);
  if (left >= right) return;
  for (int y = std::max<int>(0, -at.y); y < source.size.cy && at.y + y < target.size.cy; ++y) {
    const uint32_t* from = source.pixels.data() + static_cast<size_t>(y) * source.size.cx;
    uint32_t* to = target.pixels.data() + static_cast<size_t>(at.y + y) * target.size.cx + at.x;
    for (int x = left; x < right; ++x) to[x] = from[x] | 0xFF000000u;
  }
}

// Draws `source` (premultiplied) over `target` (premultiplied) at an offset, scaled by `opacity`.
void Blend(SFrame& target, const SFrame& source, POINT at, BYTE opacity, bool opaque, const SWindowRecord& record) {
  if (opaque && opacity == 255 && !record.hasRegion) {
    CopyOpaque(target, source, at);
    return;
  }
  for (int y = 0; y < source.size.cy; ++y) {
    int ty = at.y + y;
    if (ty < 0 || ty >= target.size.cy) continue;
    for (int x = 0; x < source.size.cx; ++x) {
      int tx = at.x + x;
      if (tx < 0 || tx >= target.size.cx) continue;
      if (record.hasRegion && std::none_of(record.region.begin(), record.region.end(), [&](const RECT& r) {
            return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
          })) {
        continue;
      }
      uint32_t pixel = source.pixels[static_cast<size_t>(y) * source.size.cx + x];
      if (opaque) pixel |= 0xFF000000;
      uint32_t a = ((pixel >> 24) * opacity + 127) / 255;
      auto scaled = [&](int shift) { return (((pixel >> shift) & 0xFF) * opacity + 127) / 255; };
      uint32_t s = (a << 24) | (scaled(16) << 16) | (scaled(8) << 8) | scaled(0);
      uint32_t& d = target.pixels[static_cast<size_t>(ty) * target.size.cx + tx];
      auto over = [&](int shift) {
        return std::min<uint32_t>(255, ((s >> shift) & 0xFF) + ((d >> shift) & 0xFF) * (255 - a) / 255);
      };
      d = (over(24) << 24) | (over(16) << 16) | (over(8) << 8) | over(0);
    }
  }
}

void ComposeChildren(SFrame& target, HWND window, POINT origin) {
  CWindowTable& table = CWindowTable::Instance();
  std::optional<SWindowRecord> parent = table.Find(window);
  if (!parent) return;
  std::vector<HWND> children = table.ChildrenOf(window);
  for (auto child = children.rbegin(); child != children.rend(); ++child) {  // back first
    std::optional<SWindowRecord> record = table.Find(*child);
    if (!record || !(record->style & WS_VISIBLE)) continue;
    POINT at{origin.x + parent->client.left + record->rect.left, origin.y + parent->client.top + record->rect.top};
    SFrame frame = CurrentDisplay().Frame(*child);
    if (!frame.pixels.empty()) Blend(target, frame, at, record->opacity, !record->perPixelAlpha, *record);
    ComposeChildren(target, *child, at);
  }
}

}  // namespace

IDisplay& ChooseDisplay(DisplayChoice choice) {
  std::unique_ptr<IDisplay> chosen;
  if (choice == DisplayChoice::DisplayIfPresent && std::getenv("DISPLAY")) chosen = CX11Display::Open();
  if (!chosen) chosen = std::make_unique<COffScreenDisplay>();
  IDisplay* display = chosen.get();
  {
    std::lock_guard guard(g_choiceLock);
    g_retired = std::move(g_display);
    g_display = std::move(chosen);
  }
  AttachTree(*display, nullptr);
  ShowTree(*display, nullptr);
  return *display;
}

IDisplay& CurrentDisplay() {
  std::lock_guard guard(g_choiceLock);
  return CurrentLocked();
}

unsigned long NativeWindowOf(HWND window) { return CurrentDisplay().NativeWindow(window); }

SFrame CaptureWindow(HWND window) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!record) return {};
  SFrame result;
  result.size = SIZE{record->rect.right - record->rect.left, record->rect.bottom - record->rect.top};
  if (result.size.cx <= 0 || result.size.cy <= 0) return {};
  result.pixels.assign(static_cast<size_t>(result.size.cx) * static_cast<size_t>(result.size.cy), 0);
  SFrame own = CurrentDisplay().Frame(window);
  if (!own.pixels.empty()) Blend(result, own, POINT{0, 0}, 255, !record->perPixelAlpha, *record);
  ComposeChildren(result, window, POINT{0, 0});
  for (uint32_t& pixel : result.pixels) {
    // The window's constant alpha applies once to the whole composed picture.
    uint32_t a = ((pixel >> 24) * record->opacity + 127) / 255;
    pixel = (Straight(pixel) & 0x00FFFFFF) | (a << 24);
    if (a == 0) pixel = 0;
  }
  return result;
}

SFrame CaptureScreen(const RECT& area) {
  SFrame screen;
  if (area.right <= area.left || area.bottom <= area.top) return screen;
  if (CurrentDisplay().ReadScreen(area, screen)) return screen;
  screen.size = SIZE{area.right - area.left, area.bottom - area.top};
  screen.pixels.assign(static_cast<size_t>(screen.size.cx) * static_cast<size_t>(screen.size.cy), 0xFF000000);
  CWindowTable& table = CWindowTable::Instance();
  std::vector<HWND> windows = table.ChildrenOf(nullptr);
  for (auto window = windows.rbegin(); window != windows.rend(); ++window) {  // back first
    std::optional<SWindowRecord> record = table.Find(*window);
    if (!record || !(record->style & WS_VISIBLE) || (record->style & WS_MINIMIZE)) continue;
    SFrame shown = CaptureWindow(*window);
    for (uint32_t& pixel : shown.pixels) pixel = Premultiplied(pixel);
    SWindowRecord plain = *record;
    plain.hasRegion = false;  // CaptureWindow has cut the region already
    Blend(screen, shown, POINT{record->rect.left - area.left, record->rect.top - area.top}, 255, false, plain);
  }
  for (uint32_t& pixel : screen.pixels) pixel = Straight(pixel) | 0xFF000000;
  return screen;
}

}  // namespace orva::win
