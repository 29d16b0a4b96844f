#include "misc/modules/config_command_manager.h"

#include <json/json.h>

#include <memory>

#include "app/settings/app_settings.h"
#include "cloud/url/rights_level.h"
#include "core/helpers/rights_payload.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/text_helpers.h"
#include "core/text/url_coding.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"

namespace {

constexpr int kPlainHttpPort = 80;
constexpr wchar_t kIsAuthPath[] = L"/v0.1/isauth";

// Built anew each time: the program folder is known only once the program runs.
CModuleFiles ModuleFiles() {
  return CModuleFiles(ProgramPath(L"Setting\\ModuleVisible.xml"), ProgramPath(L"Setting\\ModuleVisibleTemp.xml"));
}

const CDownloadResult* Reply(void* argument) { return static_cast<const CDownloadResult*>(argument); }

// The body of a successful answer; empty for a failed or missing one.
std::string SuccessfulBody(void* argument) {
  const CDownloadResult* reply = Reply(argument);
  if (reply == nullptr || reply->code != 0 || reply->data == nullptr || reply->length <= 0) return {};
  return std::string(reply->data, static_cast<size_t>(reply->length));
}

std::string RightsKey() { return WideToUtf8(GetAppSettings()->ReadString(setting::kModuleRightsKey)); }

std::vector<SModuleRight> AsSettingsRights(const ModuleVisibleList& modules) {
  std::vector<SModuleRight> rights;
  for (const ModuleVisibleItem& item : modules) {
    rights.push_back({item.Name, static_cast<uint8_t>(item.Visible), static_cast<uint8_t>(item.Local)});
  }
  return rights;
}

}  // namespace

CConfigCommandManager::CConfigCommandManager(CHttpTaskManager* engine)
    : m_engine(engine) {}

// A reply still on its way would reach a manager that is gone.
CConfigCommandManager::~CConfigCommandManager() {
  if (m_engine == nullptr) return;
  for (const uint32_t task : {m_configTask.load(), m_rightsTask.load()}) {
    if (task != 0) m_engine->CancelTask(task);
  }
}

void CConfigCommandManager::LoadModuleVisibility() {
  ModuleFiles().MergeModuleFiles();
  RequestNetConfig();
}

std::wstring CConfigCommandManager::GetModuleFilePath() const { return ModuleFiles().ModuleFile(); }

uint32_t CConfigCommandManager::Send(const std::wstring& method, const std::wstring& path, const std::string& body,
                                     bool (CConfigCommandManager::*callback)(void*)) {
  if (m_engine == nullptr) return 0;
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  return m_engine->AddTask(GetAppSettings()->ReadString(setting::kModuleConfigHost), path, L"", method, body,
                           kPlainHttpPort, MakeHttpDelegate(this, callback), none, none, true, false, 0, nullptr);
}

bool CConfigCommandManager::RequestNetConfig() {
  // The version comes from a file the service wrote; escaped, it cannot add to the query.
  const std::wstring version = UrlEncodeComponent(ModuleFiles().ReadModuleFileVersion());
  const uint32_t task = Send(L"GET", L"/v0.1/netconfigdev?user=&ver=" + version + L"&channel=", "",
                             &CConfigCommandManager::OnNetConfig);
  m_configTask = task;
  return task != 0;
}

bool CConfigCommandManager::OnNetConfig(void* reply) {
  m_configTask = 0;
  const std::string body = SuccessfulBody(reply);
  return !body.empty() && ModuleFiles().StorePending(body);
}

void CConfigCommandManager::RequestIsAuth(const std::wstring& loginName) {
  const std::string body = "user=" + WrapRightsPayload(WideToUtf8(loginName), RightsKey());
  const uint32_t task = Send(L"POST", kIsAuthPath, body, &CConfigCommandManager::OnIsAuth);
  m_rightsTask = task;
  if (task == 0) FireRightsAnswered();
}

bool CConfigCommandManager::OnIsAuth(void* reply) {
  m_rightsTask = 0;
  const std::string body = SuccessfulBody(reply);
  if (!body.empty()) {
    const std::string wrapped = WideToUtf8(TrimBothEnds(Utf8ToWide(body)));
    const ModuleVisibleList modules = ParseModuleRights(UnwrapRightsPayload(wrapped, RightsKey()), m_level, m_laserpen);
    const std::vector<SModuleRight> rights = AsSettingsRights(modules);
    GetAppSettings()->ApplyModuleRights(&rights);
  }
  FireRightsAnswered();
  return !body.empty();
}

void CConfigCommandManager::FireRightsAnswered() {
  if (!m_rightsAnswered.IsEmpty()) m_rightsAnswered(nullptr);
}

ModuleVisibleList CConfigCommandManager::ParseModuleRights(const std::string& json, int& level, int& laserpen) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  ModuleVisibleList modules;
  if (json.empty() || !reader->parse(json.data(), json.data() + json.size(), &root, nullptr) || !root.isObject()) {
    return modules;
  }
  if (root["Laserpen"].isInt()) laserpen = root["Laserpen"].asInt();
  if (root["Level"].isInt()) level = root["Level"].asInt();
  if (!root["ModuleLists"].isArray()) return modules;
  for (const Json::Value& entry : root["ModuleLists"]) {
    ModuleVisibleItem item;
    if (entry.isObject() && entry["Name"].isString()) item.Name = entry["Name"].asString();
    if (entry.isObject() && entry["Visible"].isString()) item.Visible = entry["Visible"].asString() == "true";
    if (!item.Name.empty()) modules.push_back(std::move(item));
  }
  return modules;
}

void InstallModuleRights(CConfigCommandManager& manager) {
  InstallConfigCommandManager(&manager);
  SetRightsLevelReader([&manager] { return manager.Level(); });
}
