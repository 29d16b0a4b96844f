#include "remote/packet/packet_reader.h"

#include <algorithm>
#include <cstring>

#include "core/text/string_convert.h"

namespace {

uint32_t ReadWord(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

CPacketReader::CPacketReader(const uint8_t* packet, size_t received) : m_packet(packet), m_limit(0), m_position(0) {
  if (received >= 4) {
    m_limit = std::min<size_t>(ReadWord(packet), received);
  }
  m_position = std::min<size_t>(12, m_limit);
}

uint32_t CPacketReader::WordAt(size_t offset) const { return offset + 4 <= m_limit ? ReadWord(m_packet + offset) : 0; }

int32_t CPacketReader::ReadInt() {
  if (m_position + 4 > m_limit) {
    return 0;
  }
  const uint32_t word = ReadWord(m_packet + m_position);
  m_position += 4;
  return int32_t(word);
}

float CPacketReader::ReadFloat() {
  const int32_t bits = ReadInt();
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string CPacketReader::ReadRawText() {
  const uint8_t* begin = m_packet + m_position;
  const uint8_t* end = m_packet + m_limit;
  const uint8_t* zero = std::find(begin, end, uint8_t(0));
  std::string text(begin, zero);
  m_position = size_t((zero == end ? end : zero + 1) - m_packet);
  return text;
}

std::wstring CPacketReader::ReadText() { return Utf8ToWide(ReadRawText()); }

void CPacketReader::Skip(size_t count) { m_position += std::min(count, Remaining()); }
