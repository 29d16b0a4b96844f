// AMR-NB coding of 160-sample frames: an encoder at 12.2 kbit/s without
// discontinuous transmission, and a decoder of storage-format frames.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZVLineWin {

class CAmrEncoder {
 public:
  CAmrEncoder();
  ~CAmrEncoder();
  CAmrEncoder(const CAmrEncoder&) = delete;
  CAmrEncoder& operator=(const CAmrEncoder&) = delete;

  bool IsReady() const { return m_state != nullptr; }
  // Writes one frame into out (32 bytes room) and returns its length.
  size_t Encode(const int16_t* samples, uint8_t* out);

 private:
  void* m_state;
};

class CAmrDecoder {
 public:
  CAmrDecoder();
  ~CAmrDecoder();
  CAmrDecoder(const CAmrDecoder&) = delete;
  CAmrDecoder& operator=(const CAmrDecoder&) = delete;

  bool IsReady() const { return m_state != nullptr; }
  void Decode(const uint8_t* frame, int16_t* samples);

 private:
  void* m_state;
};

}  // namespace ZVLineWin
