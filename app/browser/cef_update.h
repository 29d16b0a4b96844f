// The watcher of the browser module: once the module is in place, the
// browser library is (re)initialised.
#pragma once

class CefUpdate {
 public:
  static CefUpdate* GetInstance();

  // Subscribes to the module ("Cef": this system is past the versions that
  // needed "CefXP"); the answer is the subscription's, false without services.
  bool IsCefReady();

 private:
  CefUpdate() = default;
  // The module is ready: ask for the unzip status, register the control, then
  // initialise the library.
  static bool OnModuleReady();
};
