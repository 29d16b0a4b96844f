// The two phone servers that listen on this computer: LAN phones on TCP (port
// setting, default 17777, every address), connection kind 1; Bluetooth phones
// on RFCOMM where a radio exists, advertised in the service directory as
// "PavletService", connection kind 3. The listener factory is a
// parameter so tests run the Bluetooth server's code over loopback TCP.
#pragma once

#include "remote/link/base_server.h"

inline constexpr uint16_t kDefaultLanPort = 17777;

class CLANServer : public CBaseServer {
 public:
  explicit CLANServer(uint16_t port = kDefaultLanPort);
  CLANServer(uint16_t port, bool loopbackOnly);
};

class CBlueToothServer : public CBaseServer {
 public:
  CBlueToothServer();
  explicit CBlueToothServer(ListenerFactory factory);
};
