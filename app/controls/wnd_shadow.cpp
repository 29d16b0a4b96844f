#include "app/controls/wnd_shadow.h"

#include <algorithm>
#include <vector>

#include "platform/gfx/gdi.h"
#include "platform/gfx/window_dc.h"
#include "platform/win/dynamic_library.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_placement.h"

namespace {

constexpr BYTE kEnabled = 1;
constexpr BYTE kShadowVisible = 2;
constexpr BYTE kDialogVisible = 4;
constexpr uint32_t kShade = 0x64000000;  // black at alpha 100, premultiplied as it stands

using UpdateLayeredWindowProc = BOOL (*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

bool g_initialized = false;
HINSTANCE g_instance = nullptr;
UpdateLayeredWindowProc g_updateLayeredWindow = nullptr;

void FillBand(uint32_t* pixels, LONG stride, RECT band) {
  for (LONG y = band.top; y < band.bottom; ++y) {
    for (LONG x = band.left; x < band.right; ++x) pixels[y * stride + x] = kShade;
  }
}

RECT Clamp(RECT r, LONG width, LONG height) {
  return RECT{std::clamp<LONG>(r.left, 0, width), std::clamp<LONG>(r.top, 0, height), std::clamp<LONG>(r.right, 0, width),
              std::clamp<LONG>(r.bottom, 0, height)};
}

}  // namespace

std::map<HWND, CWndShadow*>& CWndShadow::GetShadowMap() {
  static std::map<HWND, CWndShadow*> shadows;
  return shadows;
}

bool CWndShadow::Initialize(HINSTANCE instance) {
  if (g_initialized) return false;
  orva::gfx::RegisterWindowFunctions();
  HMODULE user32 = LoadLibrary(L"USER32.DLL");
  auto update = user32 ? reinterpret_cast<UpdateLayeredWindowProc>(GetProcAddress(user32, "UpdateLayeredWindow")) : nullptr;
  if (!update) return false;
  g_updateLayeredWindow = update;
  GetShadowMap().clear();
  g_instance = instance;
  WNDCLASSEX windowClass;
  windowClass.style = CS_VREDRAW | CS_HREDRAW;
  windowClass.lpfnWndProc = &CWndShadow::ShadowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"TessuShadowWnd";
  RegisterClassEx(&windowClass);
  g_initialized = true;
  return true;
}

void CWndShadow::Create(HWND dialog) {
  if (!g_initialized || !IsWindow(dialog)) return;
  // A dialog that has a layer already keeps its subclass and gets a new layer:
  // subclassing it again would make this procedure its own previous one.
  auto found = GetShadowMap().find(dialog);
  const bool subclassed = found != GetShadowMap().end();
  if (subclassed) {
    CWndShadow* earlier = found->second;
    if (earlier->shadowWnd) DestroyWindow(earlier->shadowWnd);
    earlier->shadowWnd = nullptr;
    previousParentProc = earlier->previousParentProc;
  }
  GetShadowMap()[dialog] = this;
  shadowWnd = CreateWindowEx(WS_EX_LAYERED, L"TessuShadowWnd", nullptr, WS_POPUP | WS_BORDER | WS_SYSMENU,
                             CW_USEDEFAULT, 0, 0, 0, dialog, nullptr, g_instance, nullptr);
  DWORD style = static_cast<DWORD>(GetWindowLong(dialog, GWL_STYLE));
  if (!(style & WS_VISIBLE)) {
    status = kEnabled;
  } else if (style & (WS_MINIMIZE | WS_MAXIMIZE)) {
    status = kEnabled | kDialogVisible;
  } else {
    status = kEnabled | kShadowVisible | kDialogVisible;
    ShowWindow(shadowWnd, SW_SHOWNOACTIVATE);
    Update(dialog);
  }
  if (subclassed) return;
  previousParentProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtr(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWndShadow::ParentProc)));
}

void CWndShadow::Update(HWND dialog) {
  RECT dialogRect{};
  GetWindowRect(dialog, &dialogRect);
  LONG width = overlayRect.right - overlayRect.left;
  LONG height = overlayRect.bottom - overlayRect.top;
  if (!shadowWnd || width <= 0 || height <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP picture = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!picture) {
    DeleteDC(memory);
    return;
  }
  HGDIOBJ old = SelectObject(memory, picture);
  auto* pixels = static_cast<uint32_t*>(bits);
  std::fill(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
  RECT hole{dialogRect.left - overlayRect.left, dialogRect.top - overlayRect.top, dialogRect.right - overlayRect.left,
            dialogRect.bottom - overlayRect.top};
  FillBand(pixels, width, Clamp(RECT{0, 0, hole.left, height}, width, height));
  FillBand(pixels, width, Clamp(RECT{hole.left, 0, hole.right, hole.top}, width, height));
  FillBand(pixels, width, Clamp(RECT{hole.right, 0, width, height}, width, height));
  FillBand(pixels, width, Clamp(RECT{hole.left, hole.bottom, hole.right, height}, width, height));
  SetWindowPos(shadowWnd, nullptr, overlayRect.left, overlayRect.top, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  POINT to{overlayRect.left, overlayRect.top};
  SIZE size{width, height};
  POINT from{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  g_updateLayeredWindow(shadowWnd, nullptr, &to, &size, memory, &from, 0, &blend, ULW_ALPHA);
  SelectObject(memory, old);
  DeleteObject(picture);
  DeleteDC(memory);
}

void CWndShadow::ShowLayer(bool show) {
  ShowWindow(shadowWnd, show ? SW_SHOWNOACTIVATE : SW_HIDE);
  status = show ? (status | kShadowVisible) : (status & ~kShadowVisible);
}

void CWndShadow::OnParentMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      if (shadowWnd) DestroyWindow(shadowWnd);
      shadowWnd = nullptr;
      break;
    case WM_MOVE:
      // The layer stays over the owner: only the clear hole moves with the dialog.
      if (status & kShadowVisible) Update(dialog);
      break;
    case WM_SIZE:
      if (!(status & kEnabled)) break;
      if (wParam == SIZE_MAXIMIZED || wParam == SIZE_MINIMIZED) {
        ShowLayer(false);
      } else if (status & kDialogVisible) {
        bool grew = LOWORD(lParam) > LOWORD(lastParentSize) || HIWORD(lParam) > HIWORD(lastParentSize);
        grew ? void(updatePending = true) : Update(dialog);
        if (!(status & kShadowVisible)) ShowLayer(true);
      }
      lastParentSize = lParam;
      break;
    case WM_PAINT:
      if (updatePending) {
        Update(dialog);
        updatePending = false;
      }
      break;
    case WM_SHOWWINDOW:
      if (!(status & kEnabled)) break;
      if (wParam && !(status & kDialogVisible)) {
        updatePending = true;
        ShowLayer(true);
        status |= kDialogVisible;
      } else if (!wParam) {
        ShowLayer(false);
        status &= ~kDialogVisible;
      }
      break;
    case WM_EXITSIZEMOVE:
      if (status & kShadowVisible) Update(dialog);
      break;
    default:
      break;
  }
}

LRESULT CWndShadow::ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = GetShadowMap().find(window);
  if (found == GetShadowMap().end()) return DefWindowProc(window, message, wParam, lParam);
  CWndShadow* shadow = found->second;
  WNDPROC previous = shadow->previousParentProc;
  shadow->OnParentMessage(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) GetShadowMap().erase(window);
  return CallWindowProc(previous, window, message, wParam, lParam);
}

LRESULT CWndShadow::ShadowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
    case WM_WINDOWPOSCHANGING:
    case WM_NCHITTEST:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return 0;  // the layer never takes clicks or activation and cannot be moved
    case WM_CLOSE:
      PostMessage(GetWindow(window, GW_OWNER), WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}
