#include "platform/win/tooltip.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/win/display.h"
#include "platform/win/popup_text.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_table.h"

namespace {

struct STooltip {
  std::wstring text;
  int maxWidth = -1;
};

std::mutex g_lock;
std::map<HWND, STooltip> g_tips;

constexpr int kTipPadding = 4;
constexpr int kLineHeight = 20;

// A tip's text breaks into lines at every line feed; the carriage return of a
// CR LF pair only ends its line, it is no character to draw.
std::vector<std::wstring_view> TipLines(std::wstring_view text) {
  std::vector<std::wstring_view> lines;
  for (size_t start = 0;;) {
    size_t end = text.find(L'\n', start);
    std::wstring_view line = text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
    if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::wstring_view::npos) return lines;
    start = end + 1;
  }
}

void PresentTip(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  SIZE size{rect.right - rect.left, rect.bottom - rect.top};
  if (size.cx <= 0 || size.cy <= 0) return;
  std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy), 0xFFFFFFE1);
  std::wstring text;
  {
    std::lock_guard guard(g_lock);
    text = g_tips[window].text;
  }
  if (orva::win::IPopupTextPainter* texts = orva::win::PopupTextPainter(); texts && !text.empty()) {
    int top = 0;
    for (std::wstring_view line : TipLines(text)) {
      texts->Draw(pixels.data(), size, RECT{kTipPadding, top, size.cx - kTipPadding, top + kLineHeight}, line,
                  0xFF1E1E1E);
      top += kLineHeight;
    }
  }
  orva::win::CurrentDisplay().Present(window, pixels.data(), size);
}

// The size the text takes: its widest line (without the drawing layer
// roughly 7 pixels a character), cut to the maximum width, one line height a line.
SIZE TipSize(const STooltip& tip) {
  orva::win::IPopupTextPainter* texts = orva::win::PopupTextPainter();
  const std::vector<std::wstring_view> lines = TipLines(tip.text);
  int textWidth = 0;
  for (std::wstring_view line : lines) {
    textWidth = std::max(textWidth, texts ? static_cast<int>(texts->Measure(line).cx) : static_cast<int>(line.size()) * 7);
  }
  int width = std::max(8, textWidth + 2 * kTipPadding);
  if (tip.maxWidth > 0) width = std::min(width, tip.maxWidth);
  return SIZE{width, kLineHeight * static_cast<int>(lines.size())};
}

LRESULT TooltipProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TTM_ADDTOOL:
    case TTM_UPDATETIPTEXT: {
      const auto* tool = reinterpret_cast<const TOOLINFO*>(lParam);
      if (!tool) return FALSE;
      std::lock_guard guard(g_lock);
      g_tips[window].text = tool->lpszText ? tool->lpszText : L"";
      return TRUE;
    }
    case TTM_DELTOOL: {
      std::lock_guard guard(g_lock);
      g_tips[window].text.clear();
      return 0;
    }
    case TTM_GETTEXT: {
      auto* tool = reinterpret_cast<TOOLINFO*>(lParam);
      std::lock_guard guard(g_lock);
      const std::wstring& text = g_tips[window].text;
      if (tool && tool->lpszText && wParam > 0) {
        size_t count = std::min<size_t>(text.size(), wParam - 1);
        auto* out = const_cast<wchar_t*>(tool->lpszText);
        std::copy_n(text.begin(), count, out);
        out[count] = L'\0';
      }
      return static_cast<LRESULT>(text.size());
    }
    case TTM_SETMAXTIPWIDTH: {
      std::lock_guard guard(g_lock);
      int previous = g_tips[window].maxWidth;
      g_tips[window].maxWidth = static_cast<int>(lParam);
      return previous;
    }
    case TTM_TRACKPOSITION: {
      SIZE size;
      {
        std::lock_guard guard(g_lock);
        size = TipSize(g_tips[window]);
      }
      SetWindowPos(window, HWND_TOPMOST, static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam))),
                   static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam))), size.cx, size.cy, SWP_NOACTIVATE);
      if (IsWindowVisible(window)) PresentTip(window);
      return 0;
    }
    case TTM_TRACKACTIVATE:
      ShowWindow(window, wParam ? SW_SHOWNOACTIVATE : SW_HIDE);
      if (wParam) PresentTip(window);
      return 0;
    case WM_NCDESTROY: {
      std::lock_guard guard(g_lock);
      g_tips.erase(window);
      break;
    }
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

namespace orva::win {

bool RegisterBuiltInClass(const wchar_t* className) {
  if (!className || std::wstring_view(className) != TOOLTIPS_CLASS) return false;
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = TooltipProcedure;
  windowClass.lpszClassName = TOOLTIPS_CLASS;
  RegisterClassEx(&windowClass);
  return true;
}

}  // namespace orva::win
