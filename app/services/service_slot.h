// One installable implementation per service interface. A later subsystem
// installs its own object at start-up; until then, and in tests that install
// none, the service's do-nothing default answers. Installing null puts the
// default back. Installed objects stay the installer's. UI thread only: the
// frame and start-up install and call them there.
#pragma once

// Tag tells apart slots of one interface that different singletons implement.
template <typename Interface, typename Default, typename Tag = Interface>
class TServiceSlot {
 public:
  static Interface& Get() {
    Interface* installed = Installed();
    if (installed != nullptr) return *installed;
    static Default fallback;
    return fallback;
  }
  static void Install(Interface* service) { Installed() = service; }
  static bool IsInstalled() { return Installed() != nullptr; }

 private:
  static Interface*& Installed() {
    static Interface* service = nullptr;
    return service;
  }
};
