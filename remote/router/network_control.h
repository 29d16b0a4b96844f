// Restricting the classroom network through the classroom router's forwarding
// rules. The router is taken to be host 1 of this computer's /24 subnet and
// answers HTTP on the router port (a setting, 4100 by default): a query reads
// its rules and tells whether the subnet rule rejects (restricted) or accepts
// (open); a restrict installs a rule set that rejects all forwarding but to
// the subnet and to the allowed destinations (a list setting), and an open
// removes it. Requests run on the transfer engine; their answers arrive on the
// UI thread, or on the engine's worker before there is a main window, so the
// state is kept under a lock. Listeners are told after every answer.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/settings/setting_keys.h"
#include "core/identity/adapter_list.h"

class CHttpTaskManager;

namespace setting {
inline constexpr SSettingKey kRouterPort{L"NetControl", L"RouterPort", L"4100"};
// Comma-separated; the built-in values are placeholders that a deployment replaces.
inline constexpr SSettingKey kAllowedDestinations{
    L"NetControl", L"AllowedDestinations",
    L"www.orvashow.example,cs.orvashow.example,uc.orvashow.example,lc.orvashow.example,"
    L"cdncs.orvashow.example,203.0.113.10"};
}  // namespace setting

inline constexpr int kNetStateUnknown = 0;
inline constexpr int kNetStateOpen = 1;
inline constexpr int kNetStateRestricted = 2;

struct SForwardRule {
  std::string source;
  std::string destination;
  std::string protocol;
  std::string target;  // "ACCEPT" or "REJECT"
};

class CNetworkControl {
 public:
  using Listener = std::function<void(CNetworkControl&)>;

  static CNetworkControl* GetInstance();
  // The engine and the adapters are the program's unless given (tests).
  explicit CNetworkControl(CHttpTaskManager* engine = nullptr, AdapterSource adapters = ReadSystemAdapters);

  bool QueryForwardRules(Listener listener);
  bool AddForwardRules();
  bool DeleteForwardRules();
  // The switch: an open network is restricted, a restricted one opened.
  bool OnRulesMessage();

  int State() const;
  int RuleCount() const;
  std::vector<SForwardRule> Rules() const;
  std::wstring RouterAddress();
  std::string Subnet();
  // The body that restricts and opens: the subnet rule, then the destinations.
  std::string RuleSetBody();

 private:
  enum class ERequest { kQuery, kRestrict, kOpen };
  bool WorkOutAddresses();
  bool Send(ERequest request);
  bool OnQueryAnswer(void* result);
  bool OnRestrictAnswer(void* result);
  bool OnOpenAnswer(void* result);
  void Notify();

  CHttpTaskManager* m_engine;
  AdapterSource m_adapters;
  mutable std::recursive_mutex m_lock;
  int m_state = kNetStateUnknown;
  int m_ruleCount = 0;
  std::vector<Listener> m_listeners;
  std::string m_subnet;
  std::wstring m_router;
  std::vector<SForwardRule> m_rules;
};
