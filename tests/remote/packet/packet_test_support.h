// A transport for one connection kind that records what each socket was sent.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "remote/users/remote_connection.h"

class CRecordingTransport : public IRemoteConnection {
 public:
  explicit CRecordingTransport(int kind) : m_kind(kind) { SetRemoteConnection(kind, this); }
  ~CRecordingTransport() override { SetRemoteConnection(m_kind, nullptr); }
  bool HasClient(PhoneSocket) override { return true; }
  bool SendPacket(PhoneSocket socket, const uint8_t* data, size_t size) override {
    std::lock_guard lock(m_lock);
    sent[socket].emplace_back(data, data + size);
    return true;
  }
  std::map<PhoneSocket, std::vector<std::vector<uint8_t>>> sent;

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
