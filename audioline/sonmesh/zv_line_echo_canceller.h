// The echo canceller the local input and the local output share: every played
// block goes in as far-end signal, every captured block is cleaned against the
// oldest buffered played block. With nothing buffered, capture passes through.
//
// The library keeps a small far-end buffer of its own, primed with silence and
// refusing frames before the first capture or beyond three; a mirror of it
// tells whether a captured block meets a played one, and keeps calls it would
// refuse (each with a warning on standard error) from reaching it.
//
// One mutex serialises the capture step (capture completions), the playback
// step (the local output's queue thread) and Reset (the local output's Stop).
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

#include "audioline/sonmesh/line_format.h"

struct SpeexEchoState_;

namespace ZVLineWin {

class CZVLineEchoCanceller {
 public:
  CZVLineEchoCanceller() = default;
  ~CZVLineEchoCanceller();
  CZVLineEchoCanceller(const CZVLineEchoCanceller&) = delete;
  CZVLineEchoCanceller& operator=(const CZVLineEchoCanceller&) = delete;

  // Frame of blockBytes / 2 samples, filter of blockBytes * 5 samples.
  void Create(uint32_t blockBytes, bool enabled);
  void SetEnabled(bool enabled);
  // output becomes input, cleaned when enabled and input is exactly one block.
  void Capture(const ZVLineBuffer& input, ZVLineBuffer& output);
  void Playback(const ZVLineBuffer& block);
  void Reset();

 private:
  void ResetMirror();

  std::mutex m_mutex;
  // The library's far-end buffer, oldest first: true for a played block,
  // false for its priming silence.
  std::deque<bool> m_farEnd;
  bool m_captureStarted = false;
  SpeexEchoState_* m_state = nullptr;
  uint32_t m_blockBytes = 0;
  bool m_enabled = false;
};

}  // namespace ZVLineWin
