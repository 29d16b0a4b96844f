#include "remote/relay/relay_settings.h"

#include "app/settings/app_settings.h"
#include "app/settings/json_config.h"

int RelayServerType() { return CJsonConfig::GetInstance()->GetInt(L"wanservertype", L"type", 0); }

std::wstring NewProtocolRelayHost(int serverType) {
  switch (serverType) {
    case 2:
      return GetAppSettings()->ReadString(setting::kRelayHostProductionAddress);
    case 3:
      return GetAppSettings()->ReadString(setting::kRelayHostTest1);
    case 4:
      return GetAppSettings()->ReadString(setting::kRelayHostTest2);
    default:
      return GetAppSettings()->ReadString(setting::kRelayHostProduction);
  }
}

std::wstring SecureCodeHost(int serverType) {
  switch (serverType) {
    case 2:
      return GetAppSettings()->ReadString(setting::kSecureCodeHostBeta);
    case 3:
    case 4:
      return GetAppSettings()->ReadString(setting::kSecureCodeHostDev);
    default:
      return GetAppSettings()->ReadString(setting::kSecureCodeHost);
  }
}
