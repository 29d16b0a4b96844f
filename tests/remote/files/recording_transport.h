// A LAN transport that records every packet by connection and reports as
// unsent whatever the test says, so file transfers are seen packet by packet
// and a phone can be made slow or stalled without real sockets.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "remote/users/mobile_user_registry.h"
#include "remote/users/remote_connection.h"

namespace orva::test {

// One recorded packet, header included. Word(0) is the first word after the 12-byte header, and a
// word past the end reads as 0, so a missing word looks like a zero one. In a 16-byte packet
// Word(0) is real and Word(1) is 0.
struct SSentPacket {
  uint32_t major = 0;
  uint32_t minor = 0;
  std::vector<uint8_t> bytes;
  uint32_t Word(size_t index) const {
    uint32_t word = 0;
    if (12 + 4 * index + 4 <= bytes.size()) std::memcpy(&word, bytes.data() + 12 + 4 * index, 4);
    return word;
  }
};

class CRecordingTransport : public IRemoteConnection {
 public:
  // Installs itself as the one LAN connection and the destructor clears that place, so two of
  // these must not live at the same time.
  CRecordingTransport() { SetRemoteConnection(kConnectionKindLan, this); }
  ~CRecordingTransport() override { SetRemoteConnection(kConnectionKindLan, nullptr); }

  bool HasClient(PhoneSocket socket) override {
    std::lock_guard lock(m_lock);
    return m_open.count(socket) > 0;
  }
  bool SendPacket(PhoneSocket socket, const uint8_t* data, size_t size) override {
    std::lock_guard lock(m_lock);
    // Twelve bytes are the least that holds the major at 4 and the minor at 8.
    if (m_open.count(socket) == 0 || size < 12) return false;
    SSentPacket packet;
    std::memcpy(&packet.major, data + 4, 4);
    std::memcpy(&packet.minor, data + 8, 4);
    packet.bytes.assign(data, data + size);
    m_sent[socket].push_back(std::move(packet));
    return true;
  }
  void CloseClient(PhoneSocket socket) override {
    std::lock_guard lock(m_lock);
    // The recorded packets stay, so a test can still read them after the close.
    m_open.erase(socket);
  }
  size_t PendingSendBytes(PhoneSocket socket) override {
    std::function<size_t(PhoneSocket)> pending;
    {
      std::lock_guard lock(m_lock);
      // Copied under the lock but called outside it: the callback may use this transport again,
      // and std::mutex cannot be locked twice by one thread.
      pending = m_pending;
    }
    return pending ? pending(socket) : 0;
  }

  // Logs a phone on with this transport's connection `socket`.
  void AddPhone(uint32_t uid, PhoneSocket socket, int protocol = kProtocolBinary) {
    {
      std::lock_guard lock(m_lock);
      m_open.insert(socket);
    }
    auto* registry = CMobileUserRegistry::GetInstance();
    registry->Register(socket, uid, kConnectionKindLan, L"phone");
    registry->SetProtocol(uid, protocol);
    m_uids.insert(uid);
  }
  void RemovePhones() {
    for (uint32_t uid : m_uids) CMobileUserRegistry::GetInstance()->Unregister(uid);
    m_uids.clear();
  }
  void SetPending(std::function<size_t(PhoneSocket)> pending) {
    std::lock_guard lock(m_lock);
    m_pending = std::move(pending);
  }
  std::vector<SSentPacket> Sent(PhoneSocket socket) {
    std::lock_guard lock(m_lock);
    // Returns a copy, so later sends do not change what the test looks at. An unknown socket gives
    // an empty list.
    return m_sent[socket];
  }

 private:
  std::mutex m_lock;
  std::set<PhoneSocket> m_open;
  std::map<PhoneSocket, std::vector<SSentPacket>> m_sent;
  std::function<size_t(PhoneSocket)> m_pending;
  std::set<uint32_t> m_uids;
};

}  // namespace orva::test
