/*
 * Answers what the controls ask about a running show from two separate sources, the shared window
 * handle and the controller manager, so the two answers need not agree.
 */
#include "ppt/manager/slide_show_window.h"

#include "app/controls/shell_providers.h"
#include "platform/win/window.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

class CManagedSlideShowWindow : public ISlideShowWindow {
 public:
  HWND SlideShowWindow() override {
    const HWND show = g_hSlideShowWnd.load();
    // The stored handle can outlast its window; a stale one is answered as null.
    return show != nullptr && IsWindow(show) ? show : nullptr;
  }
  bool IsSlideShowRunning() override {
    CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
    return manager != nullptr && manager->IsSlideShowRunning() != 0;
  }
};

}  // namespace

void InstallManagedSlideShowWindow() {
  // Static, so the address handed over stays valid after this function returns.
  static CManagedSlideShowWindow show;
  InstallSlideShowWindow(&show);
}
