// Where the relay and the secure-code service are. The service environment is
// the integer "type" of "wanservertype" in the JSON settings store (0 when
// absent); it picks the new-protocol relay host and the secure-code host.
// The old-protocol relay, the one this program connects, is its own setting.
// Every host is a setting whose built-in value is a placeholder.
#pragma once

#include <chrono>
#include <string>

#include "app/settings/setting_keys.h"

namespace setting {
inline constexpr SSettingKey kOldRelayHost{L"Relay", L"OldHost", L"relay.orvashow.example"};
inline constexpr SSettingKey kOldRelayPort{L"Relay", L"OldPort", L"18888"};
inline constexpr SSettingKey kRelayHostProduction{L"Relay", L"Host", L"wan.orvashow.example"};
inline constexpr SSettingKey kRelayHostProductionAddress{L"Relay", L"HostAddress", L"203.0.113.20"};
inline constexpr SSettingKey kRelayHostTest1{L"Relay", L"HostTest1", L"10.0.0.21"};
inline constexpr SSettingKey kRelayHostTest2{L"Relay", L"HostTest2", L"10.0.0.22"};
inline constexpr SSettingKey kSecureCodeHost{L"Relay", L"SecureCodeHost", L"math.orvashow.example"};
inline constexpr SSettingKey kSecureCodeHostBeta{L"Relay", L"SecureCodeHostBeta", L"math-beta.orvashow.example"};
inline constexpr SSettingKey kSecureCodeHostDev{L"Relay", L"SecureCodeHostDev", L"math-dev.orvashow.example"};
inline constexpr SSettingKey kSecureCodePort{L"Relay", L"SecureCodePort", L"80"};
}  // namespace setting

int RelayServerType();
std::wstring NewProtocolRelayHost(int serverType);
std::wstring SecureCodeHost(int serverType);

// The relay's waits, shortened by tests. The heartbeat's run on a monotonic
// clock, so a change of the calendar time neither stretches nor skips them.
struct SRelayTimings {
  std::chrono::milliseconds retry{5000};
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds firstHeartbeat{60000};
  std::chrono::milliseconds ackCheck{20000};
  std::chrono::milliseconds cycle{60000};
  std::chrono::milliseconds handshakeRetry{100};
};
