// CModularDetection: the add-on module detector the main frame is built on.
// Subscribe registers what to call when a module's check completes and queues
// the module for checking (a missing one is fetched) through the module
// catalog, answering at once whether the module is present. The callbacks are
// the detector's until it is destroyed. UI thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

class CModularDetection {
 public:
  using Callback = std::function<void(const std::wstring& module)>;

  virtual ~CModularDetection() = default;

  bool Subscribe(const std::wstring& module, Callback completed, Callback checked);
  // Runs the callbacks the module was subscribed with; the catalog calls it.
  void OnModuleChecked(const std::wstring& module, bool completed);

 private:
  struct SCallbacks {
    Callback completed;
    Callback checked;
  };
  std::map<std::wstring, SCallbacks> m_subscriptions;
};

// True when the add-on module is present.
bool IsModuleInstalled(const std::wstring& module);
