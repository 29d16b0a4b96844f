// One TCP connection to the relay: the main connection of this computer, or
// the connection the program opens for one announced phone. It reassembles
// the packets it receives in a 9216-byte buffer and hands every complete one
// to its data callback, except the relay's acknowledgement of a heartbeat it
// awaits, which it consumes. Its socket is a connection id of the phone
// transports (remote_connection.h), fresh for every connect. Close is safe
// from any thread and calls the close callback once per connection.
// Receiving is driven by the relay I/O thread (wan_thread.h), which alone
// calls DealRecvData; the owning manager's lock serialises the rest.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "remote/users/remote_connection.h"

class CStreamSocket;
class CSocketService;

class CWANClient {
 public:
  using DataCallback = std::function<void(PhoneSocket socket, int kind, const uint8_t* packet)>;
  using CloseCallback = std::function<void(PhoneSocket socket)>;

  CWANClient(DataCallback onData, CloseCallback onClosed);
  ~CWANClient();
  CWANClient(const CWANClient&) = delete;
  CWANClient& operator=(const CWANClient&) = delete;

  // A blocking connect bounded by `timeout`; the buffer starts empty.
  bool Connect(CSocketService& service, const std::string& host, int port, std::chrono::milliseconds timeout);
  void Close();

  PhoneSocket Socket() const;
  bool IsConnected() const { return Socket() != kNoPhoneSocket; }
  uint32_t Id() const { return m_id; }

  // Posts one receive into the free part of the buffer; `done` gets (error, bytes).
  bool Receive(std::function<void(int error, size_t bytes)> done);
  // Takes `received` new bytes into account and consumes every complete
  // packet; false when the stream can no longer be read (a zero size word).
  bool DealRecvData(size_t received);

  // Packets for the relay, framed already; handed to the socket in order.
  bool SendFramed(std::shared_ptr<const std::vector<uint8_t>> bytes);
  std::vector<uint8_t> Logon(uint32_t id, uint32_t presentationId);
  void NoteHeartbeatSent();
  bool AwaitsAck() const { return m_awaitingAck; }
  int MissedHeartbeats() const { return m_missed; }

 private:
  void TakeFront(size_t bytes);

  DataCallback m_onData;
  CloseCallback m_onClosed;
  mutable std::mutex m_lock;
  std::shared_ptr<CStreamSocket> m_stream;
  PhoneSocket m_socket = kNoPhoneSocket;
  std::vector<uint8_t> m_buffer;
  size_t m_buffered = 0;
  uint32_t m_id = 0;
  bool m_awaitingAck = false;
  int m_missed = 0;
};
