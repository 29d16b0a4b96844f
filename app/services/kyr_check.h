// The classroom plug-in's presence check as start-up runs it: it loads the
// plug-in's library from the plug-in folder and reads its data file, so that
// later questions about the plug-in are answered from what it found. Start-up
// runs it on the UI thread and again on its watch thread; the plug-in
// subsystem installs the real check, until then nothing is looked for.
#pragma once

#include "app/services/service_slot.h"

class IKyrCheck {
 public:
  virtual ~IKyrCheck() = default;
  virtual void Run() = 0;
};

namespace kyr_check {

struct SNone : IKyrCheck {
  void Run() override {}
};

}  // namespace kyr_check

using KyrCheckSlot = TServiceSlot<IKyrCheck, kyr_check::SNone>;
