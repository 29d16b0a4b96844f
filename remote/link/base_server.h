// A phone server: one accept thread, one I/O worker on which the sockets'
// completions run as they finish (IOCPWorkThread), and the map of connected
// clients. Sends are written by the thread that sends (see CStreamSocket). Each
// client has an 8192-byte receive reassembly; every complete packet goes to
// the data callback as (socket, connection kind, first byte), on the worker
// thread, under the server lock (the callback only copies). A client whose
// unsent bytes exceed kMaxPendingSendBytes is closed, so a slow or dead peer
// blocks nobody. The close callback runs once per client, outside the lock.
// Stop ends both threads and closes every client; the server can then be
// started again. The socket handed to callbacks is a connection id, unique
// across every server of the process and never reused, so a late send cannot
// reach a newer phone and a user found by socket is on one transport only.
//
// Connections that have not logged on are bounded, so phones that never do
// cannot take every descriptor and lock the teacher's phone out: at most
// `unloggedConnections` wait at a time (a new one beyond that ends the oldest
// waiting), and one that has not logged on within `logonTimeout` of its
// accept is closed, however much it sends. A logon watch thread keeps time.
#pragma once

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/net/stream_listener.h"
#include "platform/net/stream_socket.h"
#include "remote/link/packet_framing.h"
#include "remote/link/receive_buffer.h"
#include "remote/users/remote_connection.h"

inline constexpr size_t kMaxPendingSendBytes = 4u << 20;

struct SConnectionLimits {
  size_t unloggedConnections = 64;
  std::chrono::milliseconds logonTimeout = std::chrono::seconds(15);
};

class CBaseServer : public IRemoteConnection {
 public:
  using DataCallback = std::function<void(PhoneSocket socket, int kind, const uint8_t* packet)>;
  using CloseCallback = std::function<void(PhoneSocket socket, int kind)>;
  using ListenerFactory = std::function<std::unique_ptr<CStreamListener>()>;

  CBaseServer(int connectionKind, ListenerFactory factory);
  ~CBaseServer() override;

  void SetCallbacks(DataCallback onData, CloseCallback onClosed);
  // Before Start.
  void SetLimits(const SConnectionLimits& limits) { m_limits = limits; }
  // False when the listener cannot be made (port taken, no radio).
  bool Start();
  void Stop();
  uint16_t Port() const { return m_port; }
  int ConnectionKind() const { return m_kind; }

  // Final, so that the server's own threads call these directly: a virtual call
  // from a worker would read the object's type while a server's destructor,
  // before Stop has ended that worker, is already changing it.
  bool HasClient(PhoneSocket socket) final;
  bool SendPacket(PhoneSocket socket, const uint8_t* data, size_t size) final;
  bool SendPacketParts(PhoneSocket socket, PacketParts parts) final;
  void CloseClient(PhoneSocket socket) final;
  size_t PendingSendBytes(PhoneSocket socket) final;
  // Woken by each finished write, so a sender goes on as soon as there is room.
  bool WaitForSendRoom(PhoneSocket socket, size_t room, std::chrono::microseconds patience) final;
  void MarkLoggedOn(PhoneSocket socket) final;

 private:
  struct SClient {
    std::shared_ptr<CStreamSocket> socket;
    CReceiveBuffer buffer{kPhoneReceiveCapacity};
    std::atomic<size_t> pendingBytes{0};
    std::mutex roomLock;
    std::condition_variable roomFreed;
    // Under roomLock: the most bytes any waiter for room accepts, so that a
    // finished write wakes a waiter only once there is room enough for it.
    size_t waiters = 0;
    size_t roomWanted = 0;
  };
  void AcceptLoop();
  // The connection to end so that a new one fits, or none; under the lock.
  PhoneSocket AddUnlogged(PhoneSocket id);
  void LogonWatch();
  void IOCPWorkThread();
  void PostReceive(PhoneSocket id, const std::shared_ptr<SClient>& client);
  void OnReceived(PhoneSocket id, int error, size_t bytes);
  std::shared_ptr<SClient> FindClient(PhoneSocket id);

  const int m_kind;
  ListenerFactory m_factory;
  DataCallback m_onData;
  CloseCallback m_onClosed;
  std::unique_ptr<CStreamListener> m_listener;
  std::unique_ptr<CSocketService> m_service;
  std::thread m_acceptThread;
  std::thread m_workThread;
  std::thread m_watchThread;
  std::recursive_mutex m_lock;
  std::map<PhoneSocket, std::shared_ptr<SClient>> m_clients;
  // Connections not logged on yet, by id (so oldest first), with their logon deadline.
  std::map<PhoneSocket, std::chrono::steady_clock::time_point> m_unlogged;
  std::condition_variable_any m_watchWake;
  bool m_watching = false;
  SConnectionLimits m_limits;
  uint16_t m_port = 0;
};
