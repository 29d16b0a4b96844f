// The browser module's watcher (app/browser) asks through this link for what
// lies above its layer: the module detection of the embedded browser, the
// classroom plug-in host's unzip status, and the registration of the
// browser's control with the presentation host. UI thread only.
#pragma once

#include "app/browser/browser_module_services.h"
#include "app/services/modular_detection.h"

class CBrowserModuleLink : public IBrowserModuleServices, public CModularDetection {
 public:
  bool Subscribe(const std::wstring& module, std::function<bool()> detected, std::function<bool()> ready) override;
  void QueryUnzipStatus() override;
  void RegisterCefActiveX() override;
};
