// The classroom network restriction as the options dialog sees it: the
// gateway's forwarding rules that keep students' computers off the network.
// The remote-control subsystem, which lies above this one, implements it and
// installs its instance at start-up; with none installed the dialog keeps its
// network row hidden. Listeners are called on the UI thread after each query,
// add or delete with the state: 0 the gateway gave no usable answer, 1 the
// network is open, 2 it is restricted.
#pragma once

#include <functional>

inline constexpr int kNetworkUnknown = 0;
inline constexpr int kNetworkOpen = 1;
inline constexpr int kNetworkRestricted = 2;

class INetworkRestriction {
 public:
  using StateListener = std::function<bool(int state)>;
  virtual ~INetworkRestriction() = default;
  virtual int State() const = 0;
  virtual void Subscribe(StateListener listener) = 0;
  // Removes every listener, so no report reaches a window that has gone.
  virtual void ClearListeners() = 0;
  virtual void QueryRules() = 0;
  virtual void AddRules() = 0;
  virtual void DeleteRules() = 0;
};

// Null when none was installed.
INetworkRestriction* GetNetworkRestriction();
void SetNetworkRestriction(INetworkRestriction* restriction);
