#include "remote/link/phone_servers.h"

CLANServer::CLANServer(uint16_t port) : CLANServer(port, false) {}

CLANServer::CLANServer(uint16_t port, bool loopbackOnly)
    : CBaseServer(kConnectionKindLan, [port, loopbackOnly] { return CStreamListener::ListenTcp(port, loopbackOnly); }) {
}

namespace {

// b62c4e8d-62cc-404b-bbbf-bf3e3bbb1374, the class phones look the service up by.
const SBluetoothService kPhoneService{"PavletService",
                                      {0xb6, 0x2c, 0x4e, 0x8d, 0x62, 0xcc, 0x40, 0x4b, 0xbb, 0xbf, 0xbf, 0x3e, 0x3b,
                                       0xbb, 0x13, 0x74}};

}  // namespace

CBlueToothServer::CBlueToothServer() : CBlueToothServer([] { return CStreamListener::ListenRfcomm(kPhoneService); }) {}

CBlueToothServer::CBlueToothServer(ListenerFactory factory)
    : CBaseServer(kConnectionKindBluetooth, std::move(factory)) {}
