// A test phone that speaks the protocol on top of CTestPhone's framing, with
// packet and envelope code of its own: it logs on with the connection code it
// reads from the QR address text, sends commands bare (a binary phone) or in
// transfer envelopes under its controller id (a protobuf phone), splits large
// packets into 900-byte parts, sends heartbeats, and decodes everything it
// receives: bare packets, packets carried by transfers (parts joined) and the
// other envelopes. Tests wait on what it decoded, with a time-out.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "tests/support/phone_client/phone_client.h"

namespace phone {

using Field = std::variant<uint32_t, std::string>;  // a word, or a text with its zero
std::vector<uint8_t> Packet(uint32_t major, uint32_t minor, std::initializer_list<Field> fields = {});

// The code after "&code&" in a connection address; empty when it has none.
std::string CodeFromAddress(const std::string& address);

uint32_t Crc32(const uint8_t* data, size_t size);

// The little-endian word at a word index of a packet; 0 past its end.
uint32_t Word(std::span<const uint8_t> packet, size_t index);

// Polls state that has no signal of its own (the registry, a recording
// transport) until the test holds or the time-out passes.
bool Eventually(const std::function<bool()>& test, std::chrono::milliseconds timeout = std::chrono::seconds(10));

struct SReceived {
  uint32_t command = 0;          // 0 for a bare packet, else the envelope's command
  uint32_t controllerType = 0;   // envelopes: whom the program addressed
  uint32_t controllerId = 0;
  uint32_t seqId = 0;
  std::vector<uint8_t> packet;   // a bare or carried binary packet
  std::string commonData;        // an envelope's data
  uint32_t Word(size_t index) const { return phone::Word(packet, index); }
  uint32_t Major() const { return Word(1); }
  uint32_t Minor() const { return Word(2); }
};

class CPhoneUser {
 public:
  struct SIdentity {
    uint32_t uid = 0;
    std::string name;
    bool protobuf = false;
    uint32_t controllerType = 2;
  };
  explicit CPhoneUser(SIdentity identity) : m_identity(std::move(identity)) {}

  bool Connect(uint16_t port) { return m_link.Connect(port); }
  bool ConnectRelay(uint16_t port, uint32_t phoneId) { return m_link.ConnectRelay(port, phoneId); }
  void Close() { m_link.Close(); }
  CTestPhone& Link() { return m_link; }

  bool Logon(const std::string& code, uint32_t phoneLogin = 0);
  bool Register(const std::string& secureCode);  // envelope 16
  bool Send(const std::vector<uint8_t>& packet);  // bare, or carried by a transfer 48
  bool SendEnvelope(uint32_t command, const std::string& commonData, uint32_t controllerId);
  bool SendEnvelope(uint32_t command, const std::string& commonData) {
    return SendEnvelope(command, commonData, m_identity.uid);
  }
  // Parts of 900 bytes with the CRC of the packet's bytes after its 12-byte header.
  bool SendSplit(const std::vector<uint8_t>& packet);
  bool Heartbeat() { return Send(Packet(7, 2)); }
  bool RegisterHeartbeat() { return Send(Packet(7, 4, {0u, 0u})); }

  std::vector<SReceived> Received();
  using Test = std::function<bool(const std::vector<SReceived>&)>;
  bool WaitFor(const Test& test, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // The first binary packet of that type, waited for.
  bool WaitForPacket(uint32_t major, uint32_t minor, SReceived* found = nullptr,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));
  size_t CountPackets(uint32_t major, uint32_t minor);

 private:
  bool SendTransfer(const std::vector<uint8_t>& data, uint32_t count, uint32_t index, uint32_t crc);

  SIdentity m_identity;
  CTestPhone m_link;
  uint32_t m_sequence = 1;
};

}  // namespace phone
