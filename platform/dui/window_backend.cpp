#include "platform/dui/window_backend.h"

#include <memory>
#include <mutex>
#include <string_view>

#include "platform/dui/off_screen_backend.h"
#include "platform/dui/x11_backend.h"
#include "platform/win/display.h"
#include "platform/win/layered_window.h"

namespace DuiLib {

namespace {

std::mutex g_choiceMutex;
std::unique_ptr<IWindowBackend> g_backend;

}  // namespace

void IWindowBackend::SetOpacity(HWND window, BYTE alpha) { orva::win::SetWindowOpacity(window, alpha); }

void IWindowBackend::Present(HWND window, const DWORD* pixels, SIZE size, const RECT& changed) {
  orva::win::CurrentDisplay().Present(window, pixels, size, changed);
}

IWindowBackend& ChooseWindowBackend(BackendChoice choice) {
  orva::win::IDisplay& display = orva::win::ChooseDisplay(
      choice == BackendChoice::DisplayIfPresent ? orva::win::DisplayChoice::DisplayIfPresent
                                                : orva::win::DisplayChoice::OffScreen);
  std::lock_guard lock(g_choiceMutex);
  if (std::wstring_view(display.Name()) == L"x11") {
    g_backend = std::make_unique<CX11Backend>();
  } else {
    g_backend = std::make_unique<COffScreenBackend>();
  }
  return *g_backend;
}

IWindowBackend& WindowBackend() {
  std::lock_guard lock(g_choiceMutex);
  if (!g_backend) g_backend = std::make_unique<COffScreenBackend>();
  return *g_backend;
}

}  // namespace DuiLib
