// The program's one serialisation buffer: a block of bytes with a cursor,
// written and read as little-endian fixed-width values and NUL-terminated
// strings (UTF-16LE for wide text). Controller commands, event arguments, list
// answers and phone packets travel in it, so every width is a contract.
//
// Owned streams allocate their block and double it as they grow; borrowed ones
// sit over a block that someone else holds and never grow. A stream is used by
// one thread at a time; it is handed between threads by message or queue, and
// the receiver becomes its only user. Pointers go in as 8 bytes through
// WritePointer/ReadPointer; records that hold them never leave the process.
#pragma once

#include <cstdint>
#include <string>

class CByteStream {
 public:
  explicit CByteStream(int initialCapacity);
  // A stream over a block the caller holds; writes that do not fit fail.
  static CByteStream Borrowed(void* block, int length);

  CByteStream(CByteStream&& other) noexcept;
  CByteStream& operator=(CByteStream&&) = delete;
  CByteStream(const CByteStream&) = delete;
  CByteStream& operator=(const CByteStream&) = delete;
  ~CByteStream() { Free(); }

  // Frees an owned block; a borrowed block is left alone. Safe to call twice.
  void Free();
  // Deep copy of the other stream's written bytes and of its fields.
  void Assign(const CByteStream& other);

  // Writers return 1 on success and 0 when the value does not fit (nothing is
  // written then, position and size unchanged).
  int WriteShort(int16_t value);
  int WriteInt(int32_t value);
  int WriteFloat(float value);
  int WriteInt64(int64_t value);
  int WritePointer(const void* pointer);
  int WriteString(const std::string& text);
  int WriteWString(std::wstring text);
  int WriteBytes(int count, const void* source);
  int WriteBytesAt(int count, int offset, const void* source);

  // Reads are bounded by the capacity: past it they return 0 and do not move.
  int32_t ReadInt();
  float ReadFloat();
  int64_t ReadInt64();
  void* ReadPointer();
  std::string ReadString();
  std::wstring ReadWString();

  // The record's fields, public as the program's code uses them.
  uint8_t* data = nullptr;
  int32_t capacity = 0;
  int32_t size = 0;
  int32_t position = 0;
  int32_t owns = 0;

 private:
  CByteStream() = default;
  bool EnsureFits(int64_t end);
  int WriteTyped(const void* source, int width);
  bool CanRead(int width) const;
};
