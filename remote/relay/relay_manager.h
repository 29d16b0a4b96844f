// What every relay manager keeps: its main connection, its connections by
// socket and phone connections by the phone's id, the connections that get
// heartbeats, and the callbacks to the packet processor. One recursive lock
// guards the maps and the receive handling (a data callback may close or open
// connections); no send and no connect waits while it is held. Every closed
// connection ends in OnClientClosed: it leaves the maps, and a phone's closure
// reaches the processor's close callback.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "app/services/frame_services.h"
#include "remote/relay/wan_client.h"

class CWANThread;

class CRelayManager {
 public:
  using DataCallback = CWANClient::DataCallback;
  using CloseCallback = std::function<void(PhoneSocket socket)>;

  explicit CRelayManager(CWANThread& thread) : m_thread(thread) {}
  virtual ~CRelayManager() = default;

  void SetCallbacks(DataCallback onData, CloseCallback onClosed);

  bool HasClient(PhoneSocket socket);
  std::shared_ptr<CWANClient> FindClient(PhoneSocket socket);
  bool IsMainSocket(PhoneSocket socket);
  size_t PhoneConnections();

  bool PostSendBySocket(PhoneSocket socket, const uint8_t* data, size_t size);
  // The send thread's hand-over of one framed packet.
  void SendPacket(PhoneSocket socket, std::shared_ptr<const std::vector<uint8_t>> bytes);
  // The worker's: `bytes` more arrived for the socket.
  void HandleRecvData(PhoneSocket socket, size_t bytes);
  // The worker's and the transport's: ends one connection.
  void CloseClient(PhoneSocket socket);
  void AddToHeartbeatSet(const std::shared_ptr<CWANClient>& client);

 protected:
  // A closed connection: out of every map; the main connection is the
  // subclass's to reconnect.
  virtual void OnClientClosed(PhoneSocket socket);
  virtual void OnMainClosed() {}
  void Enter(const std::shared_ptr<CWANClient>& client, bool phone);
  bool BeginReceive(const std::shared_ptr<CWANClient>& client);
  bool SendControl(const std::shared_ptr<CWANClient>& client, const std::vector<uint8_t>& packet);

  CWANThread& m_thread;
  std::recursive_mutex m_lock;
  std::shared_ptr<CWANClient> m_main;
  std::map<PhoneSocket, std::shared_ptr<CWANClient>> m_bySocket;
  std::map<uint32_t, std::shared_ptr<CWANClient>> m_byId;
  std::set<std::shared_ptr<CWANClient>> m_heartbeatSet;
  DataCallback m_onData;
  CloseCallback m_onClosed;
};

// The new protocol's manager: made at start-up with its callbacks, never given
// a host or a main connection, so every relay socket routes past it. The
// frame's final close marks it stopping, so it would try no connection more.
class CWANClientManager : public CRelayManager, public IWANClientManager {
 public:
  using CRelayManager::CRelayManager;

  void SetExiting() override { m_stop = true; }
  bool IsStopping() const { return m_stop; }

 private:
  std::atomic<bool> m_stop{false};
};
