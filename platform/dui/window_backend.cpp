#include "platform/dui/window_backend.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/dui/off_screen_backend.h"
#include "platform/dui/x11_backend.h"

namespace DuiLib {

namespace {

std::mutex g_choiceMutex;
std::unique_ptr<IWindowBackend> g_backend;

}  // namespace

IWindowBackend& ChooseWindowBackend(BackendChoice choice) {
  std::lock_guard lock(g_choiceMutex);
  std::unique_ptr<IWindowBackend> chosen;
  if (choice == BackendChoice::DisplayIfPresent && std::getenv("DISPLAY")) chosen = CX11Backend::Open();
  if (!chosen) chosen = std::make_unique<COffScreenBackend>();
  g_backend = std::move(chosen);
  return *g_backend;
}

IWindowBackend& WindowBackend() {
  {
    std::lock_guard lock(g_choiceMutex);
    if (g_backend) return *g_backend;
  }
  return ChooseWindowBackend(BackendChoice::OffScreen);
}

}  // namespace DuiLib
