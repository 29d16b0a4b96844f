#include "remote/router/network_control.h"

#include <json/json.h>

#include <memory>

#include "app/settings/app_settings.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"

namespace {

constexpr wchar_t kRulesPath[] = L"/api/rules/forward";
constexpr wchar_t kDeletePath[] = L"/api/rules/forward/del";
constexpr size_t kMaxAnswerBytes = 1u << 20;

bool Succeeded(const CDownloadResult* result) { return result != nullptr && result->code == 0; }

bool ParseObject(const CDownloadResult* result, Json::Value& root) {
  if (result->data == nullptr || result->length <= 0 || size_t(result->length) > kMaxAnswerBytes) {
    return false;
  }
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  return reader->parse(result->data, result->data + result->length, &root, nullptr) && root.isObject();
}

std::string Member(const Json::Value& object, const char* name) {
  const Json::Value& value = object[name];
  return value.isString() ? value.asString() : std::string();
}

std::vector<std::string> AllowedDestinations() {
  std::vector<std::string> list;
  std::string text = WideToUtf8(GetAppSettings()->ReadString(setting::kAllowedDestinations));
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) list.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return list;
}

}  // namespace

CNetworkControl* CNetworkControl::GetInstance() {
  static CNetworkControl instance;
  return &instance;
}

CNetworkControl::CNetworkControl(CHttpTaskManager* engine, AdapterSource adapters)
    : m_engine(engine), m_adapters(std::move(adapters)) {}

bool CNetworkControl::WorkOutAddresses() {
  std::lock_guard lock(m_lock);
  if (!m_router.empty()) {
    return true;
  }
  const std::string address = GetFirstAdapterIpAddress(m_adapters);
  const size_t dot = address.rfind('.');
  if (dot == std::string::npos || dot == 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CNetworkControl, no adapter address");
    return false;
  }
  const std::string prefix = address.substr(0, dot + 1);
  m_subnet = prefix + "0/24";
  m_router = Utf8ToWide(prefix + "1");
  return true;
}

std::wstring CNetworkControl::RouterAddress() {
  WorkOutAddresses();
  std::lock_guard lock(m_lock);
  return m_router;
}

std::string CNetworkControl::Subnet() {
  WorkOutAddresses();
  std::lock_guard lock(m_lock);
  return m_subnet;
}

std::string CNetworkControl::RuleSetBody() {
  Json::Value rules(Json::arrayValue);
  Json::Value subnet;
  subnet["d"] = Subnet();
  subnet["j"] = "REJECT";
  subnet["nd"] = "True";
  rules.append(subnet);
  for (const std::string& destination : AllowedDestinations()) {
    Json::Value rule;
    rule["d"] = destination;
    rule["j"] = "ACCEPT";
    rules.append(rule);
  }
  Json::Value body;
  body["rules"] = rules;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, body);
}

bool CNetworkControl::Send(ERequest request) {
  if (!WorkOutAddresses()) {
    return false;
  }
  CHttpTaskManager* engine = m_engine != nullptr ? m_engine : CHttpTaskManager::GetInstance();
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  const int port = GetAppSettings()->ReadInt(setting::kRouterPort);
  uint32_t task = 0;
  if (request == ERequest::kQuery) {
    task = engine->AddTask(RouterAddress(), kRulesPath, L"", L"GET", "", port,
                           MakeHttpDelegate(this, &CNetworkControl::OnQueryAnswer), none, none, true, false, 0,
                           nullptr);
  } else {
    const bool restrict = request == ERequest::kRestrict;
    task = engine->AddTask(RouterAddress(), restrict ? kRulesPath : kDeletePath, L"Content-Type: application/json",
                           L"POST", RuleSetBody(), port,
                           restrict ? MakeHttpDelegate(this, &CNetworkControl::OnRestrictAnswer)
                                    : MakeHttpDelegate(this, &CNetworkControl::OnOpenAnswer),
                           none, none, true, false, 0, nullptr);
  }
  return task != 0;
}

bool CNetworkControl::QueryForwardRules(Listener listener) {
  {
    std::lock_guard lock(m_lock);
    if (listener) m_listeners.push_back(std::move(listener));
    m_state = kNetStateUnknown;
  }
  return Send(ERequest::kQuery);
}

bool CNetworkControl::AddForwardRules() { return Send(ERequest::kRestrict); }
bool CNetworkControl::DeleteForwardRules() { return Send(ERequest::kOpen); }

bool CNetworkControl::OnRulesMessage() {
  const int state = State();
  if (state == kNetStateOpen) {
    AddForwardRules();
  } else if (state == kNetStateRestricted) {
    DeleteForwardRules();
  }
  return true;
}

bool CNetworkControl::OnQueryAnswer(void* argument) {
  const auto* result = static_cast<const CDownloadResult*>(argument);
  if (!Succeeded(result)) {
    Notify();
    return true;
  }
  Json::Value root;
  if (!ParseObject(result, root)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CNetworkControl, query answer is not a JSON object");
    return true;
  }
  {
    std::lock_guard lock(m_lock);
    m_rules.clear();
    const Json::Value& rules = root["rules"];
    if (rules.isArray()) {
      m_ruleCount = int(rules.size());
      for (const Json::Value& element : rules) {
        if (!element.isObject()) continue;
        SForwardRule rule{Member(element, "s"), Member(element, "d"), Member(element, "p"), Member(element, "j")};
        if (rule.destination.find("0/24") != std::string::npos) {
          if (rule.target == "REJECT") m_state = kNetStateRestricted;
          if (rule.target == "ACCEPT") m_state = kNetStateOpen;
        }
        m_rules.push_back(std::move(rule));
      }
    }
  }
  Notify();
  return true;
}

bool CNetworkControl::OnRestrictAnswer(void* argument) {
  {
    std::lock_guard lock(m_lock);
    if (Succeeded(static_cast<const CDownloadResult*>(argument))) {
      ++m_ruleCount;
      m_state = kNetStateRestricted;
    } else {
      m_state = kNetStateOpen;
    }
  }
  Notify();
  return true;
}

bool CNetworkControl::OnOpenAnswer(void* argument) {
  {
    std::lock_guard lock(m_lock);
    m_state = Succeeded(static_cast<const CDownloadResult*>(argument)) ? kNetStateOpen : kNetStateRestricted;
  }
  Notify();
  return true;
}

void CNetworkControl::Notify() {
  std::vector<Listener> listeners;
  {
    std::lock_guard lock(m_lock);
    listeners = m_listeners;
  }
  for (const Listener& listener : listeners) listener(*this);
}

int CNetworkControl::State() const {
  std::lock_guard lock(m_lock);
  return m_state;
}

int CNetworkControl::RuleCount() const {
  std::lock_guard lock(m_lock);
  return m_ruleCount;
}

std::vector<SForwardRule> CNetworkControl::Rules() const {
  std::lock_guard lock(m_lock);
  return m_rules;
}
