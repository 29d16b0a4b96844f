// Stand-ins for what the options dialog reaches above its own layer: the
// classroom network restriction and the desktop's shell integration. Both
// record what they were asked.
#pragma once

#include <vector>

#include "account/options/network_restriction.h"
#include "account/options/shell_integration.h"

namespace orva::test {

// Puts recording objects in the place of the two services the dialog calls. Each installs itself
// on construction and takes itself out on destruction, so a test declares one before opening the
// dialog and keeps it in scope while the dialog uses it. The network double also holds the
// dialog's listeners and passes them state changes through Report.
class CNetworkRestrictionDouble : public INetworkRestriction {
 public:
  CNetworkRestrictionDouble() { SetNetworkRestriction(this); }
  ~CNetworkRestrictionDouble() override { SetNetworkRestriction(nullptr); }
  int State() const override { return m_state; }
  void Subscribe(StateListener listener) override { m_listeners.push_back(std::move(listener)); }
  void ClearListeners() override {
    m_listeners.clear();
    ++clears;
  }
  void QueryRules() override { ++queries; }
  void AddRules() override {
    ++adds;
    // Reports at once, so the listeners have seen the new state before AddRules returns;
    // DeleteRules does the same.
    Report(kNetworkRestricted);
  }
  void DeleteRules() override {
    ++deletes;
    Report(kNetworkOpen);
  }
  void Report(int state) {
    m_state = state;
    // Walks a copy, because a listener may subscribe or clear the listeners while it runs, which
    // would invalidate an iterator into m_listeners.
    for (const StateListener& listener : std::vector<StateListener>(m_listeners)) listener(state);
  }
  size_t Listeners() const { return m_listeners.size(); }
  int queries = 0, adds = 0, deletes = 0, clears = 0;

 private:
  int m_state = kNetworkUnknown;
  std::vector<StateListener> m_listeners;
};

class CShellIntegrationDouble : public IShellIntegration {
 public:
  CShellIntegrationDouble() { SetShellIntegration(this); }
  ~CShellIntegrationDouble() override { SetShellIntegration(nullptr); }
  void ApplyOwnFileAssociations() override { calls.push_back("apply"); }
  void RestorePowerPointAssociations() override { calls.push_back("restore"); }
  bool SetStartAtLogon(bool start) override {
    // Notes the wish and reports success without touching the desktop's own settings.
    calls.push_back(start ? "logon on" : "logon off");
    return true;
  }
  std::vector<std::string> calls;
};

}  // namespace orva::test
