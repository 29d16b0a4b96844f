// The classroom network restriction of the options dialog, served by the
// forward-rule client. The client keeps every listener it was ever given,
// yet a closed dialog must hear nothing more; so the adapter gives the client
// one listener of its own, on the first query, and keeps the dialog's
// subscribers itself, where clearing them is possible. Reports arrive where
// the client's answers do (the UI thread once there is a main window), and
// the subscriber list is locked for the worker that answers before that.
#pragma once

#include <mutex>
#include <vector>

#include "account/options/network_restriction.h"
#include "remote/router/network_control.h"

class CNetworkRestrictionAdapter : public INetworkRestriction {
 public:
  explicit CNetworkRestrictionAdapter(CNetworkControl& control) : m_control(control) {}

  int State() const override { return m_control.State(); }
  void Subscribe(StateListener listener) override;
  void ClearListeners() override;
  void QueryRules() override;
  void AddRules() override { m_control.AddForwardRules(); }
  void DeleteRules() override { m_control.DeleteForwardRules(); }

 private:
  void Tell(int state);

  CNetworkControl& m_control;
  std::mutex m_lock;
  std::vector<StateListener> m_listeners;
  bool m_joined = false;
};

// Makes the program's network control the restriction the options dialog uses.
void InstallNetworkRestriction();
