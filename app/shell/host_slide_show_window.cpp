#include "app/shell/host_slide_show_window.h"

#include "app/controls/shell_providers.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

class CHostSlideShowWindow : public ISlideShowWindow {
 public:
  HWND SlideShowWindow() override { return g_hSlideShowWnd.load(); }
  bool IsSlideShowRunning() override {
    CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
    return manager && manager->IsSlideShowRunning();
  }
};

CHostSlideShowWindow g_hostShow;

}  // namespace

void InstallHostSlideShowWindow() { InstallSlideShowWindow(&g_hostShow); }
