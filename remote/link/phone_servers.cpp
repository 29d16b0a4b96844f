#include "remote/link/phone_servers.h"

CLANServer::CLANServer(uint16_t port) : CLANServer(port, false) {}

CLANServer::CLANServer(uint16_t port, bool loopbackOnly)
    : CBaseServer(kConnectionKindLan, [port, loopbackOnly] { return CStreamListener::ListenTcp(port, loopbackOnly); }) {}

CBlueToothServer::CBlueToothServer() : CBlueToothServer([] { return CStreamListener::ListenRfcomm(); }) {}

CBlueToothServer::CBlueToothServer(ListenerFactory factory)
    : CBaseServer(kConnectionKindBluetooth, std::move(factory)) {}
