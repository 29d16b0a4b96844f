#include "remote/packet/split_packet.h"

#include <chrono>
#include <cstring>

#include "core/hash/crc32.h"
#include "core/log/log.h"
#include "core/thread/singleton.h"
#include "remote/link/packet_framing.h"
#include "remote/packet/remote_packet.h"
#include "remote/users/mobile_user.h"

namespace {

uint64_t MonotonicMs() {
  return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}

void AppendWord(std::vector<uint8_t>& out, uint32_t word) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(word >> (8 * i)));
}

// The whole packet: its size, the header words, then the payload.
std::vector<uint8_t> WholePacket(const std::vector<uint32_t>& header, const uint8_t* payload, size_t length) {
  std::vector<uint8_t> whole;
  AppendWord(whole, uint32_t(4 + 4 * header.size() + length));
  for (uint32_t word : header) AppendWord(whole, word);
  whole.insert(whole.end(), payload, payload + length);
  return whole;
}

size_t PartCount(size_t total) { return (total + kSplitPartSize - 1) / kSplitPartSize; }

void SendInParts(const std::vector<uint8_t>& whole, uint32_t crc, uint64_t timeStamp, uint32_t targetUid) {
  CRemotePacket packet;
  packet.SetTargetUid(targetUid);
  packet.protocol = kProtocolProto;
  const size_t count = PartCount(whole.size());
  if (count <= 1) {
    SendPacketToUsers(packet, whole.data(), whole.size());
    return;
  }
  packet.multiPacket = 1;
  packet.packetCount = uint32_t(count);
  packet.packetCrc = crc;
  packet.timeStamp = timeStamp;
  packet.writeLength = 0;
  for (size_t index = 1, offset = 0; index <= count; ++index, offset += kSplitPartSize) {
    packet.packetIndex = uint32_t(index);
    const size_t size = std::min(kSplitPartSize, whole.size() - offset);
    SendPacketToUsers(packet, whole.data() + offset, size);
  }
}

bool CrcMatches(const std::vector<uint8_t>& packet, uint32_t crc, uint64_t timeStamp) {
  for (size_t headerWords : {3u, 2u}) {
    const size_t start = 4 + 4 * headerWords;
    if (packet.size() < start) {
      continue;
    }
    if (Crc32(packet.data() + start, packet.size() - start) == crc) {
      return true;
    }
    if (packet.back() == 0) {
      const std::string text(packet.begin() + long(start), packet.end() - 1);
      if (SplitTextCrc(text, timeStamp) == crc) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

uint64_t GetTimeStampMs() {
  return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count());
}

uint32_t SplitTextCrc(const std::string& text, uint64_t timeStamp) {
  const std::string keyed = text + std::to_string(timeStamp);
  return Crc32(keyed.data(), keyed.size());
}

bool SendDataBySplitPacketByProto(const std::vector<uint32_t>& header, const uint8_t* data, size_t length,
                                  uint32_t targetUid) {
  const uint64_t timeStamp = GetTimeStampMs();
  const std::vector<uint8_t> whole = WholePacket(header, data, length);
  SendInParts(whole, Crc32(data, length), timeStamp, targetUid);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"SendDataBySplitPacketByProto, PacketCount=%d, PacketTotalSize=%d",
           int(PartCount(whole.size())), int(whole.size()));
  return true;
}

bool SendStringBySplitPacketByProto(const std::vector<uint32_t>& header, const std::string& text,
                                    uint32_t targetUid) {
  const uint64_t timeStamp = GetTimeStampMs();
  const std::vector<uint8_t> whole =
      WholePacket(header, reinterpret_cast<const uint8_t*>(text.c_str()), text.size() + 1);
  SendInParts(whole, SplitTextCrc(text, timeStamp), timeStamp, targetUid);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"SendStringBySplitPacketByProto, PacketCount=%d, PacketTotalSize=%d",
           int(PartCount(whole.size())), int(whole.size()));
  return true;
}

bool SendStringBySplitPacketByProtoWithCount(const std::vector<uint32_t>& header, const std::string& text,
                                             uint32_t targetUid) {
  const size_t pieces = (text.size() + kCountedPieceSize - 1) / kCountedPieceSize;
  CRemotePacket packet;
  packet.SetTargetUid(targetUid);
  for (size_t piece = 1; piece <= pieces; ++piece) {
    const size_t start = (piece - 1) * kCountedPieceSize;
    std::vector<uint32_t> words = header;
    words.push_back(uint32_t(pieces));
    words.push_back(uint32_t(piece));
    const std::string part = text.substr(start, kCountedPieceSize);
    const std::vector<uint8_t> whole =
        WholePacket(words, reinterpret_cast<const uint8_t*>(part.c_str()), part.size() + 1);
    SendPacketToUsers(packet, whole.data(), whole.size());
  }
  return true;
}

CHandleRecvdSplitPacket* CHandleRecvdSplitPacket::GetInstance() {
  return orva::CSingleton<CHandleRecvdSplitPacket>::GetInstance();
}

CHandleRecvdSplitPacket::CHandleRecvdSplitPacket() : m_clock(MonotonicMs) {}
CHandleRecvdSplitPacket::CHandleRecvdSplitPacket(Clock clock) : m_clock(std::move(clock)) {}

void CHandleRecvdSplitPacket::Drop(const Key& key, const wchar_t* why, const SSplitPart& part) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CHandleRecvdSplitPacket, %s, uid=%u, crc=%u, count=%u, index=%u",
           why, part.senderUid, part.crc, part.count, part.index);
  m_pending.erase(key);
}

void CHandleRecvdSplitPacket::DropExpired(uint64_t now) {
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    it = now - it->second.startedMs >= kSplitPartTimeoutMs ? m_pending.erase(it) : std::next(it);
  }
}

void CHandleRecvdSplitPacket::DropOldestOf(uint32_t senderUid) {
  auto oldest = m_pending.end();
  size_t held = 0;
  for (auto it = m_pending.lower_bound({senderUid, 0}); it != m_pending.end() && it->first.first == senderUid; ++it) {
    ++held;
    if (oldest == m_pending.end() || it->second.startedMs < oldest->second.startedMs) {
      oldest = it;
    }
  }
  if (held >= kMaxPendingSplitsPerPhone) {
    m_pending.erase(oldest);
  }
}

bool CHandleRecvdSplitPacket::AddPart(const SSplitPart& part) {
  const uint64_t now = m_clock();
  DropExpired(now);
  const Key key{part.senderUid, part.crc};
  auto it = m_pending.find(key);
  if (part.count < 2 || part.count > kMaxSplitParts || part.size == 0) {
    Drop(key, L"recv packet count error", part);
    return false;
  }
  if (it == m_pending.end()) {
    if (part.index != 1) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
               L"CHandleRecvdSplitPacket, recv first packet index error, crc=%u, count=%u, index=%u", part.crc,
               part.count, part.index);
      return false;
    }
    DropOldestOf(part.senderUid);
    SPending pending{part.count, 1, part.timeStamp, now, std::vector<uint8_t>(part.data, part.data + part.size)};
    if (pending.bytes.size() > kMaxQueuedPacket) {
      return false;
    }
    m_pending.emplace(key, std::move(pending));
    return false;
  }
  SPending& pending = it->second;
  if (part.index != pending.lastIndex + 1 || part.count != pending.count ||
      pending.bytes.size() + part.size > kMaxQueuedPacket) {
    Drop(key, L"recv packet index error", part);
    return false;
  }
  pending.lastIndex = part.index;
  pending.bytes.insert(pending.bytes.end(), part.data, part.data + part.size);
  if (part.index != pending.count) {
    return false;
  }
  m_completed = key;
  return true;
}

std::optional<std::vector<uint8_t>> CHandleRecvdSplitPacket::Assemble() {
  if (!m_completed) {
    return std::nullopt;
  }
  auto it = m_pending.find(*m_completed);
  m_completed.reset();
  if (it == m_pending.end()) {
    return std::nullopt;
  }
  std::vector<uint8_t> packet = std::move(it->second.bytes);
  const uint32_t crc = it->first.second;
  const uint64_t timeStamp = it->second.timeStamp;
  m_pending.erase(it);
  if (!CrcMatches(packet, crc, timeStamp)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CHandleRecvdSplitPacket, crc mismatch, crc=%u", crc);
    return std::nullopt;
  }
  return packet;
}
