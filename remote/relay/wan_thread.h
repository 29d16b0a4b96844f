// The one I/O thread pair of every relay connection: a worker that takes
// finished receives from a completion port and hands them to the manager that
// owns the socket, and a send thread that takes queued packets in order and
// hands them to the socket (never waiting on the network). It is also the
// transport of connection kind 2, so senders reach relay phones through
// SendToRemoteConnection. Ownership follows one rule: a socket belongs to the
// new-protocol manager when it is that manager's main connection, otherwise to
// the old-protocol manager. Start once after the phone servers; Stop joins
// both threads and withdraws the transport.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/completion_port.h"
#include "platform/net/stream_socket.h"
#include "remote/users/remote_connection.h"

class CRelayManager;

class CWANThread : public IRemoteConnection {
 public:
  static CWANThread* GetInstance();
  CWANThread();
  ~CWANThread() override;

  void SetManagers(CRelayManager* newProtocol, CRelayManager* oldProtocol);
  bool Start();
  void Stop();

  CSocketService& Service() { return *m_service; }
  CRelayManager* Owner(PhoneSocket socket);
  // Frames a copy of the packet and queues it; false for a socket no manager
  // knows and for a framed packet over 9216 bytes.
  bool PostSend(PhoneSocket socket, const uint8_t* data, size_t size);
  // A receive of `socket` finished (or failed).
  void PostReceived(PhoneSocket socket, int error, size_t bytes);

  bool HasClient(PhoneSocket socket) override;
  bool SendPacket(PhoneSocket socket, const uint8_t* data, size_t size) override { return PostSend(socket, data, size); }
  void CloseClient(PhoneSocket socket) override;

 private:
  struct SSendItem {
    PhoneSocket socket;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
  };
  void WorkerThread();
  void SendThread();

  std::unique_ptr<CSocketService> m_service;
  CCompletionPort m_port;
  std::mutex m_managersLock;
  CRelayManager* m_newProtocol = nullptr;
  CRelayManager* m_oldProtocol = nullptr;
  std::mutex m_queueLock;
  std::condition_variable m_sendEvent;
  std::deque<SSendItem> m_queue;
  bool m_stop = false;
  bool m_started = false;
  std::thread m_worker;
  std::thread m_sender;
};
