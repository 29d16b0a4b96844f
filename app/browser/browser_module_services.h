// What the browser module's watcher needs of the subsystems above this layer:
// the frame's module detection, the classroom plug-in host's unzip status and
// the registration of the browser's ActiveX control. The shell installs its
// implementation at start-up; until then nothing is subscribed and the
// watcher reports the module as missing.
#pragma once

#include <functional>
#include <string>

class IBrowserModuleServices {
 public:
  virtual ~IBrowserModuleServices() = default;

  // Watches the module: detected runs when it is found, ready once it is in
  // place. True when the module is present now.
  virtual bool Subscribe(const std::wstring& module, std::function<bool()> detected,
                         std::function<bool()> ready) = 0;
  // Asks the plug-in host for its unzip status (the answer is not needed here).
  virtual void QueryUnzipStatus() = 0;
  virtual void RegisterCefActiveX() = 0;
};

// Not owned; null uninstalls.
void InstallBrowserModuleServices(IBrowserModuleServices* services);
IBrowserModuleServices* BrowserModuleServices();
