// What the account code and the frame ask of the module-rights manager:
// forget the laser-pen right of the user who logs out, ask the rights of an
// account, whether they make the teacher a member, and the event fired after
// every rights answer, successful or not. The manager comes with the guides
// and auxiliary windows subsystem, which installs it at start-up; until then a
// do-nothing manager keeps no right (nobody is a member), sends nothing, and
// its event is never fired. Everything runs on the user-interface thread.
#pragma once

#include <string>

#include "platform/dui/delegate.h"

class IConfigCommandManager {
 public:
  virtual ~IConfigCommandManager() = default;
  virtual void ResetLaserPenRight() = 0;
  // Sends the module-rights request of the account; its answer fires RightsAnswered.
  virtual void RequestIsAuth(const std::wstring& loginName) = 0;
  virtual DuiLib::CEventSource& RightsAnswered() = 0;
  // The account's rights hold member modules.
  virtual bool HasVipEntries() = 0;
  // The "Level" of the last rights answer; 0, no rights, until one came.
  virtual int Level() { return 0; }
};

// The installed manager, or the do-nothing one.
IConfigCommandManager& ConfigCommandManager();
// Installs the manager (nullptr: the do-nothing one again); the caller keeps it alive while installed.
void InstallConfigCommandManager(IConfigCommandManager* manager);
