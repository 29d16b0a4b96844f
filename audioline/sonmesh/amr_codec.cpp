/*
 * Wraps the opencore-amrnb encoder and decoder, each object owning one library state from
 * constructor to destructor. A failed init leaves that state null, so IsReady has to be asked
 * before coding.
 */
#include "audioline/sonmesh/amr_codec.h"

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

namespace ZVLineWin {

CAmrEncoder::CAmrEncoder() : m_state(Encoder_Interface_init(0)) {}

CAmrEncoder::~CAmrEncoder() {
  if (m_state) {
    Encoder_Interface_exit(m_state);
  }
}

size_t CAmrEncoder::Encode(const int16_t* samples, uint8_t* out) {
  // MR122 selects 12.2 kbit/s; the call reads 160 samples and writes the header byte with the
  // speech.
  int written = Encoder_Interface_Encode(m_state, MR122, samples, out, 0);
  return written > 0 ? static_cast<size_t>(written) : 0;
}

CAmrDecoder::CAmrDecoder() : m_state(Decoder_Interface_init()) {}

CAmrDecoder::~CAmrDecoder() {
  if (m_state) {
    Decoder_Interface_exit(m_state);
  }
}

// The length is not passed: the decoder takes it from the header byte, so frame must hold the
// whole frame. The last 0 marks it as good.
void CAmrDecoder::Decode(const uint8_t* frame, int16_t* samples) { Decoder_Interface_Decode(m_state, frame, samples, 0); }

}  // namespace ZVLineWin
