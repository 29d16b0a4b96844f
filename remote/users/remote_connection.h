// The transports a phone can be reached on, by connection kind: 1 LAN, 2 the
// relay, 3 Bluetooth. Each transport registers itself when it starts and
// withdraws when it stops; senders route one packet to one connection through
// SendToRemoteConnection, and the registry asks whether a connection is still
// there. Calls come from any thread; a transport takes its own lock inside, so
// callers must not hold a transport's lock when they call in.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

using PhoneSocket = int64_t;
inline constexpr PhoneSocket kNoPhoneSocket = -1;

inline constexpr int kConnectionKindLan = 1;
inline constexpr int kConnectionKindRelay = 2;
inline constexpr int kConnectionKindBluetooth = 3;

// One write gathered from parts that lie back to back on the wire.
using PacketParts = std::span<const std::span<const uint8_t>>;

class IRemoteConnection {
 public:
  virtual ~IRemoteConnection() = default;
  virtual bool HasClient(PhoneSocket socket) = 0;
  // Queues one payload for the connection, framed by the transport.
  virtual bool SendPacket(PhoneSocket socket, const uint8_t* data, size_t size) = 0;
  // The same for a payload in parts (several whole packets, say, each a header
  // and a slice of a mapped file), framed as one, so that a sender need not
  // copy them together; the parts need to live only during the call. This
  // default joins them and sends that.
  virtual bool SendPacketParts(PhoneSocket socket, PacketParts parts);
  // Ends the connection at once; its close callback runs as for any close.
  virtual void CloseClient(PhoneSocket socket) = 0;
  // Bytes queued for the connection and not yet sent; a sender of much data
  // waits for this to fall so the transport's bound is never reached.
  virtual size_t PendingSendBytes(PhoneSocket /*socket*/) { return 0; }
  // Waits at most `patience` for the queued bytes to fall to `room`; true when
  // they have. A transport that is not told when its bytes leave looks again
  // after a tenth of a millisecond.
  virtual bool WaitForSendRoom(PhoneSocket socket, size_t room, std::chrono::microseconds patience);
  // The connection gave its logon: a transport that bounds connections not
  // yet logged on no longer counts or times it.
  virtual void MarkLoggedOn(PhoneSocket /*socket*/) {}
};

// A connection id no transport of this process has used, for every new
// connection, so a late send never reaches a newer phone.
PhoneSocket NewConnectionId();

// Installs (or, with nullptr, withdraws) the transport of a connection kind.
void SetRemoteConnection(int connectionKind, IRemoteConnection* transport);

// The transport's own answer; false for a kind without a transport.
bool SendToRemoteConnection(int connectionKind, PhoneSocket socket, const uint8_t* data, size_t size);
bool SendPartsToRemoteConnection(int connectionKind, PhoneSocket socket, PacketParts parts);
bool RemoteConnectionHasClient(int connectionKind, PhoneSocket socket);
// 0 for a kind without a transport.
size_t RemoteConnectionPendingBytes(int connectionKind, PhoneSocket socket);
// True at once for a kind without a transport: nothing is queued there.
bool RemoteConnectionWaitForSendRoom(int connectionKind, PhoneSocket socket, size_t room,
                                     std::chrono::microseconds patience);
// False for a kind without a transport.
bool CloseRemoteConnection(int connectionKind, PhoneSocket socket);
void MarkRemoteConnectionLoggedOn(int connectionKind, PhoneSocket socket);
