// A transport for one connection kind that records what each socket was sent
// and which sockets were closed.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "remote/users/remote_connection.h"

class CRecordingTransport : public IRemoteConnection {
 public:
  explicit CRecordingTransport(int kind) : m_kind(kind) { SetRemoteConnection(kind, this); }
  ~CRecordingTransport() override { SetRemoteConnection(m_kind, nullptr); }
  bool HasClient(PhoneSocket socket) override {
    std::lock_guard lock(m_lock);
    return closed.count(socket) == 0;
  }
  bool SendPacket(PhoneSocket socket, const uint8_t* data, size_t size) override {
    std::lock_guard lock(m_lock);
    sent[socket].emplace_back(data, data + size);
    return true;
  }
  void CloseClient(PhoneSocket socket) override {
    std::lock_guard lock(m_lock);
    closed.insert(socket);
  }
  std::vector<std::vector<uint8_t>> SentTo(PhoneSocket socket) {
    std::lock_guard lock(m_lock);
    return sent[socket];
  }
  std::map<PhoneSocket, std::vector<std::vector<uint8_t>>> sent;
  std::set<PhoneSocket> closed;

 private:
  int m_kind;
  std::mutex m_lock;
};

inline std::string Hex(const uint8_t* data, size_t size) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    if (i) text += ' ';
    text += digits[data[i] >> 4];
    text += digits[data[i] & 15];
  }
  return text;
}
inline std::string Hex(const std::vector<uint8_t>& bytes) { return Hex(bytes.data(), bytes.size()); }
inline std::string Hex(const std::string& bytes) {
  return Hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
