#include "app/settings/registration_repair_host.h"

#include "app/settings/app_settings.h"
#include "app/settings/json_config.h"
#include "core/process/command_line_builder.h"
#include "core/process/process_lookup.h"

SRepairHost MakeRegistrationRepairHost() {
  SRepairHost host;
  host.readFixFlag = [](const wchar_t* key) { return CJsonConfig::GetInstance()->GetBool(L"Fix", key, false); };
  host.setFixFlag = [](const wchar_t* key) { return CJsonConfig::GetInstance()->SetBool(L"Fix", key, true); };
  host.runningPowerPointPath = []() -> std::optional<std::wstring> {
    std::wstring path;
    return GetProcessImagePath(L"POWERPNT.EXE", path) ? std::optional<std::wstring>(path) : std::nullopt;
  };
  host.openHelpPage = [](const std::wstring& page) {
    StartProgram(L"xdg-open", {GetAppSettings()->ReadString(setting::kHelpHost) + page});
  };
  host.is64BitSystem = sizeof(void*) == 8;
  return host;
}
