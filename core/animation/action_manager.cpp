#include "core/animation/action_manager.h"

#include <map>
#include <set>
#include <vector>

#include "core/animation/action.h"

namespace {

struct SActionMaps {
  std::multimap<DuiLib::CControlUI*, CAction*> byControl;
  std::multimap<CAction*, DuiLib::CControlUI*> byAction;
};

// Built before the manager, so it outlives the manager's clearing at exit.
SActionMaps& Maps() {
  static SActionMaps maps;
  return maps;
}

template <typename Map, typename Key, typename Value>
bool HasPair(const Map& map, Key key, Value value) {
  auto [first, last] = map.equal_range(key);
  for (auto it = first; it != last; ++it) {
    if (it->second == value) return true;
  }
  return false;
}

}  // namespace

ActionManager* ActionManager::GetInstance() {
  Maps();
  static ActionManager instance;
  return &instance;
}

ActionManager::~ActionManager() { ClearAll(); }

void ActionManager::StartAnimation(DuiLib::CControlUI* control, CAction* action) {
  StopAnimationsOf(control);
  Register(action, control);
  if (control && action) action->Start(control);
}

void ActionManager::StopAnimationsOf(DuiLib::CControlUI* control) {
  std::multimap<DuiLib::CControlUI*, CAction*>& byControl = Maps().byControl;
  for (auto it = byControl.find(control); it != byControl.end(); it = byControl.find(control)) {
    CAction* action = it->second;
    action->StopForReplacement();
    // The action's destructor takes its entries out of both maps.
    delete action;
  }
}

void ActionManager::Register(CAction* action, DuiLib::CControlUI* control) {
  if (!action || !control) return;
  SActionMaps& maps = Maps();
  if (!HasPair(maps.byControl, control, action)) maps.byControl.emplace(control, action);
  if (!HasPair(maps.byAction, action, control)) maps.byAction.emplace(action, control);
}

void ActionManager::Unregister(CAction* action) {
  SActionMaps& maps = Maps();
  std::erase_if(maps.byControl, [action](const auto& entry) { return entry.second == action; });
  maps.byAction.erase(action);
}

void ActionManager::ClearAll() {
  SActionMaps& maps = Maps();
  std::set<CAction*> actions;
  for (const auto& [action, control] : maps.byAction) actions.insert(action);
  for (const auto& [control, action] : maps.byControl) actions.insert(action);
  maps.byControl.clear();
  maps.byAction.clear();
  for (CAction* action : actions) delete action;
}

size_t ActionManager::CountFor(DuiLib::CControlUI* control) { return Maps().byControl.count(control); }
