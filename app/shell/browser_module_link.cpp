#include "app/shell/browser_module_link.h"

#include "app/services/kyr_player.h"
#include "ppt/controller/activex_registration.h"
#include "ppt/manager/ppt_controller_manager.h"

bool CBrowserModuleLink::Subscribe(const std::wstring& module, std::function<bool()> detected,
                                   std::function<bool()> ready) {
  const auto call = [](std::function<bool()> handler) {
    return [handler = std::move(handler)](const std::wstring&) { return handler ? handler() : true; };
  };
  return CModularDetection::Subscribe(call(std::move(detected)), module, call(std::move(ready)));
}

void CBrowserModuleLink::QueryUnzipStatus() {
  bool browserReady = false;
  KyrPlayerSlot::Get().GetUnzipStatus(browserReady, false);
}

void CBrowserModuleLink::RegisterCefActiveX() {
  ::RegisterCefActiveX(CPPTControllerManager::GetCurrentPPTController());
}
