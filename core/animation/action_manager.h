// Which actions animate which controls: starting an animation on a control
// first stops and deletes the ones it had. The manager owns the actions it
// was given until they finish (they delete themselves), are replaced, or are
// cleared when the manager goes at exit. UI thread only.
#pragma once

#include "platform/dui/control_ui.h"

class CAction;

class ActionManager {
 public:
  static ActionManager* GetInstance();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void StartAnimation(DuiLib::CControlUI* control, CAction* action);
  void StopAnimationsOf(DuiLib::CControlUI* control);
  static void Register(CAction* action, DuiLib::CControlUI* control);
  // Every entry of the action, in both directions; an action calls it as it is destroyed.
  static void Unregister(CAction* action);
  void ClearAll();
  // How many actions are registered for the control.
  static size_t CountFor(DuiLib::CControlUI* control);

 private:
  ActionManager() = default;
};
