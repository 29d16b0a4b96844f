// One installable implementation per service interface. A later subsystem
// installs its own object at start-up; until then, and in tests that install
// none, the service's do-nothing default answers. Installing null puts the
// default back. Installed objects stay the installer's. UI thread only: the
// frame and start-up install and call them there.
//
// Every slot the program's code uses is listed (CServiceSlotList), so that a
// check of the whole program can name the slots still at their do-nothing
// default; a default that does the real work says so by deriving from
// SWorkingDefault and is left out.
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

// A default that is no stand-in: a forwarder to smaller slots, or the one
// implementation there is.
struct SWorkingDefault {};

class CServiceSlotList {
 public:
  // Called once per slot as the program loads; the name is the slot's tag
  // type, given as a pointer to it because a tag may be only declared.
  static bool Add(const std::type_info& tag, bool (*isInstalled)());
  // The names of the listed slots that nothing installed, sorted.
  static std::vector<std::string> AtDefault();
  // How many slots the program listed, installed or not.
  static size_t Count();
};

// Tag tells apart slots of one interface that different singletons implement.
template <typename Interface, typename Default, typename Tag = Interface>
class TServiceSlot {
 public:
  static Interface& Get() {
    Listed();
    Interface* installed = Installed();
    if (installed != nullptr) return *installed;
    // Never destroyed: objects that go at the process's exit still ask their
    // slots, and a default destroyed before them would be called half gone.
    static Default* const fallback = new Default;
    return *fallback;
  }
  static void Install(Interface* service) {
    Listed();
    Installed() = service;
  }
  static bool IsInstalled() {
    Listed();
    return Installed() != nullptr;
  }

 private:
  static Interface*& Installed() {
    static Interface* service = nullptr;
    return service;
  }
  static bool InstalledNow() { return Installed() != nullptr; }
  // Naming the listing here makes every slot that code uses list itself as the program loads.
  static void Listed() { static_cast<void>(&s_listed); }
  static inline const bool s_listed =
      std::is_base_of_v<SWorkingDefault, Default> || CServiceSlotList::Add(typeid(Tag*), &InstalledNow);
};
