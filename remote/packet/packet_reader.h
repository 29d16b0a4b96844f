// Reads the fields of a received binary phone packet: little-endian words,
// IEEE floats and zero-terminated UTF-8 texts after the header. Reads stop at
// the packet's length word or at the bytes actually received, whichever is
// less, so a packet that claims more than it holds is never read past its end:
// a word past the end reads 0 without advancing and a text is cut there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CPacketReader {
 public:
  // Positioned after the 12-byte header (length, major, minor).
  CPacketReader(const uint8_t* packet, size_t received);

  uint32_t Length() const { return uint32_t(m_limit); }
  uint32_t Major() const { return WordAt(4); }
  uint32_t Minor() const { return WordAt(8); }
  size_t Position() const { return m_position; }
  size_t Remaining() const { return m_limit - m_position; }

  int32_t ReadInt();
  float ReadFloat();
  std::string ReadRawText();
  // UTF-8 turned into wide text; bytes that are not UTF-8 become U+FFFD.
  std::wstring ReadText();
  const uint8_t* Current() const { return m_packet + m_position; }
  // Skips up to `count` bytes.
  void Skip(size_t count);

 private:
  uint32_t WordAt(size_t offset) const;

  const uint8_t* m_packet;
  size_t m_limit;
  size_t m_position;
};
