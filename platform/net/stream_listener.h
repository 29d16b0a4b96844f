// A listening socket with a blocking Accept that Close ends from another
// thread. The factory decides the transport; tests give the Bluetooth server
// a loopback TCP listener in place of an RFCOMM one. When the process is out
// of descriptors, a waiting connection is taken with a reserve descriptor and
// closed at once (its peer hears so, instead of timing out), and Accept pauses
// before it looks again, so it never spins on a listener that stays readable.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/bluetooth_service_record.h"

class CStreamListener {
 public:
  ~CStreamListener();
  // Listens on TCP (any address, or loopback only) at the port; 0 picks one.
  static std::unique_ptr<CStreamListener> ListenTcp(uint16_t port, bool loopbackOnly);
  // Listens on RFCOMM on a channel the stack picks, advertised by the service
  // record while the listener lives; nothing without a radio or when the
  // record cannot be registered (phones could not find the channel).
  static std::unique_ptr<CStreamListener> ListenRfcomm(const SBluetoothService& service);

  // A connected descriptor, or -1 once closed.
  int Accept();
  void Close();
  uint16_t Port() const { return m_port; }

 private:
  CStreamListener(int descriptor, uint16_t port);
  void ShedConnection();
  int m_descriptor;
  int m_reserve = -1;
  int m_wake[2] = {-1, -1};
  uint16_t m_port;
  std::atomic<bool> m_closed{false};
  std::unique_ptr<CBluetoothServiceRecord> m_record;
};

