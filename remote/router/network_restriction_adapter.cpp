#include "remote/router/network_restriction_adapter.h"

static_assert(kNetStateUnknown == kNetworkUnknown && kNetStateOpen == kNetworkOpen &&
                  kNetStateRestricted == kNetworkRestricted,
              "the dialog reads the client's states as they are");

void CNetworkRestrictionAdapter::Subscribe(StateListener listener) {
  std::lock_guard lock(m_lock);
  m_listeners.push_back(std::move(listener));
}

void CNetworkRestrictionAdapter::ClearListeners() {
  std::lock_guard lock(m_lock);
  m_listeners.clear();
}

void CNetworkRestrictionAdapter::QueryRules() {
  CNetworkControl::Listener join;
  {
    std::lock_guard lock(m_lock);
    if (!m_joined) join = [this](CNetworkControl& control) { Tell(control.State()); };
    m_joined = true;
  }
  m_control.QueryForwardRules(std::move(join));
}

void CNetworkRestrictionAdapter::Tell(int state) {
  std::vector<StateListener> listeners;
  {
    std::lock_guard lock(m_lock);
    listeners = m_listeners;
  }
  for (const StateListener& listener : listeners) listener(state);
}

void InstallNetworkRestriction() {
  static CNetworkRestrictionAdapter restriction(*CNetworkControl::GetInstance());
  SetNetworkRestriction(&restriction);
}
