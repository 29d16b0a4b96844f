/*
 * Builds the phone's packets and envelopes, hands them to the link, and turns the link's recorded
 * frames back into packets. What is sent ends in the link's SendRaw or SendEnvelope, with the
 * identity's protobuf flag choosing between them for ordinary packets. Nothing decoded is kept:
 * Received works through all recorded frames anew on each call, and the waits and counts are built
 * on it, so they also see what came before they were called.
 */
#include "tests/support/phone_client/phone_user.h"

#include <zlib.h>

#include <map>
#include <thread>

#include "net/proto/ControllerRegisterModule.pb.h"
#include "net/proto/ControllerTransferModule.pb.h"
#include "net/proto/PavletTransferModule.pb.h"
#include "net/proto/ProtocolModule.pb.h"

namespace phone {
namespace {

constexpr size_t kPartSize = 900;
constexpr uint32_t kTransferFromPhone = 48;
constexpr uint32_t kTransferToPhone = 49;

void PutWord(std::vector<uint8_t>& bytes, uint32_t word) {
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(word >> (8 * i)));
}

// A length whose big-endian prefix a receiver would read as a binary size
// word; the phone pads its envelopes past them with an unknown field.
bool Misframes(size_t length) { return length % 256 < 4 || length == 4; }

// The padding repeats until the length passes: 256 fails with remainder 0, 258 with 2, and 260
// goes out. The explicit 2 is needed because the added bytes include a zero, where a plain C
// string would end.
std::string Serialise(const CommonProtocol& envelope) {
  std::string bytes = envelope.SerializeAsString();
  while (Misframes(bytes.size())) bytes += std::string("\x78\x00", 2);
  return bytes;
}

SReceived Decode(const CTestPhone::Frame& frame) {
  SReceived received;
  // A first byte of 0 only suggests an envelope: a bare packet of 256 bytes starts with 0 too.
  // When the bytes after the prefix do not parse, the frame is kept whole as a bare packet with
  // command 0.
  if (frame.size() >= 4 && frame[0] == 0) {
    CommonProtocol envelope;
    if (envelope.ParseFromArray(frame.data() + 4, int(frame.size() - 4))) {
      received.command = envelope.commheader().commandid();
      received.seqId = envelope.commheader().seqid();
      received.controllerType = envelope.pptheader().controllertype();
      received.controllerId = envelope.pptheader().controllerid();
      received.commonData = envelope.commondata();
      return received;
    }
  }
  received.packet.assign(frame.begin(), frame.end());
  return received;
}

}  // namespace

std::vector<uint8_t> Packet(uint32_t major, uint32_t minor, std::initializer_list<Field> fields) {
  // Four bytes are held for the size, which is known only at the end and counts itself. With no
  // fields a packet is the 12-byte header alone: size, major, minor.
  std::vector<uint8_t> bytes(4);
  PutWord(bytes, major);
  PutWord(bytes, minor);
  for (const Field& field : fields) {
    if (const uint32_t* word = std::get_if<uint32_t>(&field)) {
      PutWord(bytes, *word);
    } else {
      const std::string& text = std::get<std::string>(field);
      bytes.insert(bytes.end(), text.begin(), text.end());
      bytes.push_back(0);
    }
  }
  const uint32_t size = uint32_t(bytes.size());
  for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(size >> (8 * i));
  return bytes;
}

std::string CodeFromAddress(const std::string& address) {
  const std::string marker = "&code&";
  const size_t at = address.find(marker);
  if (at == std::string::npos) return {};
  const size_t start = at + marker.size();
  // "x&code&1234&y" gives "1234". When no '&' follows the code, find answers npos and substr cuts
  // the huge count down to the rest of the text.
  return address.substr(start, address.find('&', start) - start);
}

bool Eventually(const std::function<bool()>& test, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The test runs before the clock is looked at, so it is tried at least once even with a time-out
  // of 0.
  while (!test()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

uint32_t Crc32(const uint8_t* data, size_t size) { return uint32_t(::crc32(0, data, uInt(size))); }

uint32_t Word(std::span<const uint8_t> packet, size_t index) {
  // In a 12-byte packet index 2 is the last word; index 3 needs 16 bytes and gives 0, so a caller
  // cannot tell a missing word from a zero one.
  if ((index + 1) * 4 > packet.size()) return 0;
  uint32_t word = 0;
  for (int i = 3; i >= 0; --i) word = word << 8 | packet[index * 4 + size_t(i)];
  return word;
}

bool CPhoneUser::Logon(const std::string& code, uint32_t phoneLogin) {
  // Goes through Send, so a protobuf phone's logon travels in a transfer. True means it was sent,
  // not that it was accepted.
  return Send(Packet(1, 1, {m_identity.uid, m_identity.name, phoneLogin, 0u, code}));
}

bool CPhoneUser::Register(const std::string& secureCode) {
  ControllerRegister request;
  request.set_securecode(secureCode);
  request.set_username(m_identity.name);
  // An envelope of its own whatever the identity's protobuf flag says, under the uid as controller
  // id.
  return SendEnvelope(16, request.SerializeAsString());
}

bool CPhoneUser::SendEnvelope(uint32_t command, const std::string& commonData, uint32_t controllerId) {
  CommonProtocol envelope;
  auto* header = envelope.mutable_commheader();
  header->set_commandid(command);
  // Each envelope takes a new number, each part of a split packet included, and a failed send uses
  // its number up too.
  header->set_seqid(m_sequence++);
  header->set_version(1);
  auto* ppt = envelope.mutable_pptheader();
  ppt->set_pavlettype(2);
  ppt->set_pavletid(0);
  ppt->set_controllertype(m_identity.controllerType);
  ppt->set_controllerid(controllerId);
  envelope.set_commondata(commonData);
  return m_link.SendEnvelope(Serialise(envelope));
}

bool CPhoneUser::SendTransfer(const std::vector<uint8_t>& data, uint32_t count, uint32_t index, uint32_t crc) {
  ControllerTransfer transfer;
  transfer.set_encrypt(1);
  transfer.set_transferdata(data.data(), data.size());
  transfer.set_isprotodata(0);
  // A packet sent whole leaves the count, index and CRC fields unset.
  if (count > 1) {
    transfer.set_ismultipacket(1);
    transfer.set_packetcount(count);
    transfer.set_packetindex(index);
    transfer.set_datacrc(crc);
    transfer.set_timestamp(1);
  }
  return SendEnvelope(kTransferFromPhone, transfer.SerializeAsString());
}

bool CPhoneUser::Send(const std::vector<uint8_t>& packet) {
  return m_identity.protobuf ? SendTransfer(packet, 1, 1, 0) : m_link.SendRaw(packet);
}

bool CPhoneUser::SendSplit(const std::vector<uint8_t>& packet) {
  // The packet must hold at least its 12-byte header, or the subtraction wraps round. Every part
  // carries this same CRC, which marks the parts as belonging together.
  const uint32_t crc = Crc32(packet.data() + 12, packet.size() - 12);
  // Rounded up: 2000 bytes make 3 parts of 900, 900 and 200, numbered from 1. Up to 900 bytes make
  // a single part, which SendTransfer sends as an unsplit transfer. The parts go in transfers even
  // for a binary phone.
  const uint32_t count = uint32_t((packet.size() + kPartSize - 1) / kPartSize);
  for (uint32_t index = 1; index <= count; ++index) {
    const size_t offset = (index - 1) * kPartSize;
    const std::vector<uint8_t> part(packet.begin() + long(offset),
                                    packet.begin() + long(std::min(packet.size(), offset + kPartSize)));
    if (!SendTransfer(part, count, index, crc)) return false;
  }
  return true;
}

std::vector<SReceived> CPhoneUser::Received() {
  std::vector<SReceived> all;
  std::map<uint32_t, std::vector<uint8_t>> parts;  // by CRC
  for (const CTestPhone::Frame& frame : m_link.Frames()) {
    SReceived received = Decode(frame);
    if (received.command == kTransferToPhone) {
      PavletTransfer transfer;
      transfer.ParseFromString(received.commonData);
      const std::string& data = transfer.transferdata();
      if (transfer.ismultipacket() == 1) {
        auto& whole = parts[transfer.datacrc()];
        // Parts are joined in the order they arrive; the index serves only to recognise the last.
        // Packets with different CRCs may interleave, and one whose last part has not come is left
        // out of the result.
        whole.insert(whole.end(), data.begin(), data.end());
        if (transfer.packetindex() != transfer.packetcount()) continue;
        received.packet = std::move(whole);
        // Erased so that a later packet with the same CRC starts empty. The bytes are moved out
        // first, because `whole` refers to the entry that goes.
        parts.erase(transfer.datacrc());
      } else {
        received.packet.assign(data.begin(), data.end());
      }
    }
    all.push_back(std::move(received));
  }
  return all;
}

bool CPhoneUser::WaitFor(const Test& test, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Counted before the test looks, so a frame that lands while it looks still wakes the wait.
    const size_t seen = m_link.Frames().size();
    // Runs without the link's lock, so the test may call Received itself. It also runs once more
    // after the last wait, before the deadline ends the loop.
    if (test(Received())) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    m_link.WaitFor([seen](const std::vector<CTestPhone::Frame>& frames) { return frames.size() > seen; },
                   std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
  }
}

bool CPhoneUser::WaitForPacket(uint32_t major, uint32_t minor, SReceived* found, std::chrono::milliseconds timeout) {
  return WaitFor(
      [&](const std::vector<SReceived>& all) {
        for (const SReceived& received : all) {
          // Envelopes without a packet would read as type 0, 0, hence the check for empty. The
          // search starts at the oldest frame, so a second wait for the same type finds the same
          // packet again; CountPackets can show that another has come.
          if (!received.packet.empty() && received.Major() == major && received.Minor() == minor) {
            if (found) *found = received;
            return true;
          }
        }
        return false;
      },
      timeout);
}

size_t CPhoneUser::CountPackets(uint32_t major, uint32_t minor) {
  size_t count = 0;
  for (const SReceived& received : Received()) {
    // A split packet counts once, when its last part is in.
    count += !received.packet.empty() && received.Major() == major && received.Minor() == minor;
  }
  return count;
}

}  // namespace phone
