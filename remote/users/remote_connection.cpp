/*
 * Routes each call to the transport installed for its connection kind, and gives a fixed answer
 * when the kind is out of range or has no transport. A routed call holds the shared lock until the
 * transport returns, so senders run side by side while SetRemoteConnection waits for them. A
 * transport must therefore not install or withdraw itself from inside a routed call, as it would
 * wait for its own thread. The two IRemoteConnection defaults serve transports that do not
 * override them.
 */
#include "remote/users/remote_connection.h"

#include <array>
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace {

// Withdrawal takes the lock exclusively, so a transport that is being stopped
// is never called after SetRemoteConnection(kind, nullptr) returns.
struct STransports {
  std::shared_mutex lock;
  // Indexed by the kind itself, 1 to 3; slot 0 stays null because ValidKind rejects 0. The
  // pointers are not owned.
  std::array<IRemoteConnection*, 4> byKind{};
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
STransports& Transports() {
  static STransports transports;
  return transports;
}

bool ValidKind(int kind) { return kind >= kConnectionKindLan && kind <= kConnectionKindBluetooth; }

}  // namespace

// Sleeps once, then looks once: a patience of 5000 microseconds sleeps 100, one of 40 sleeps 40.
// False can thus come well before the patience is used up, and a caller that wants to wait longer
// calls again.
bool IRemoteConnection::WaitForSendRoom(PhoneSocket socket, size_t room, std::chrono::microseconds patience) {
  std::this_thread::sleep_for(std::min(patience, std::chrono::microseconds(100)));
  return PendingSendBytes(socket) <= room;
}

bool IRemoteConnection::SendPacketParts(PhoneSocket socket, PacketParts parts) {
  std::vector<uint8_t> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return SendPacket(socket, joined.data(), joined.size());
}

// Counting starts at 1, so an id does not collide with kNoPhoneSocket, and the atomic increment
// gives threads asking at once different ids.
PhoneSocket NewConnectionId() {
  static std::atomic<PhoneSocket> next{1};
  return next++;
}

void SetRemoteConnection(int connectionKind, IRemoteConnection* transport) {
  if (!ValidKind(connectionKind)) {
    return;
  }
  // One lock covers all kinds, so this also waits for calls running on the other transports.
  std::unique_lock lock(Transports().lock);
  Transports().byKind[connectionKind] = transport;
}

bool SendToRemoteConnection(int connectionKind, PhoneSocket socket, const uint8_t* data, size_t size) {
  if (!ValidKind(connectionKind)) {
    return false;
  }
  std::shared_lock lock(Transports().lock);
  IRemoteConnection* transport = Transports().byKind[connectionKind];
  return transport != nullptr && transport->SendPacket(socket, data, size);
}

bool SendPartsToRemoteConnection(int connectionKind, PhoneSocket socket, PacketParts parts) {
  if (!ValidKind(connectionKind)) {
    return false;
  }
  std::shared_lock lock(Transports().lock);
  IRemoteConnection* transport = Transports().byKind[connectionKind];
  return transport != nullptr && transport->SendPacketParts(socket, parts);
}

bool RemoteConnectionHasClient(int connectionKind, PhoneSocket socket) {
  if (!ValidKind(connectionKind)) {
    return false;
  }
  std::shared_lock lock(Transports().lock);
  IRemoteConnection* transport = Transports().byKind[connectionKind];
  return transport != nullptr && transport->HasClient(socket);
}

size_t RemoteConnectionPendingBytes(int connectionKind, PhoneSocket socket) {
  if (!ValidKind(connectionKind)) {
    return 0;
  }
  std::shared_lock lock(Transports().lock);
  IRemoteConnection* transport = Transports().byKind[connectionKind];
  return transport != nullptr ? transport->PendingSendBytes(socket) : 0;
}

bool RemoteConnectionWaitForSendRoom(int connectionKind, PhoneSocket socket, size_t room,
                                     std::chrono::microseconds patience) {
  if (!ValidKind(connectionKind)) {
    return true;
  }
  // Held through the wait, so withdrawing a transport can be delayed for as long as this wait
  // lasts.
  std::shared_lock lock(Transports().lock);
  IRemoteConnection* transport = Transports().byKind[connectionKind];
  return transport == nullptr || transport->WaitForSendRoom(socket, room, patience);
}

// True means a transport was there to ask, not that it knew the socket.
bool CloseRemoteConnection(int connectionKind, PhoneSocket socket) {
  if (!ValidKind(connectionKind)) {
    return false;
  }
  IRemoteConnection* transport = nullptr;
  {
    std::shared_lock lock(Transports().lock);
    transport = Transports().byKind[connectionKind];
    if (transport != nullptr) {
      transport->CloseClient(socket);
    }
  }
  return transport != nullptr;
}

void MarkRemoteConnectionLoggedOn(int connectionKind, PhoneSocket socket) {
  if (!ValidKind(connectionKind)) {
    return;
  }
  std::shared_lock lock(Transports().lock);
  if (IRemoteConnection* transport = Transports().byKind[connectionKind]) {
    transport->MarkLoggedOn(socket);
  }
}
