/*
 * Runs Speex's split capture and playback calls under one mutex and records in m_farEnd what the
 * library's own far-end buffer holds. Capture takes one entry out and Playback puts one or two in,
 * so the flags match the library only while both change together. Until Create has run, captured
 * blocks pass through and played blocks are ignored.
 */
#include "audioline/sonmesh/zv_line_echo_canceller.h"

#include <speex/speex_echo.h>

namespace ZVLineWin {

namespace {

constexpr size_t kLibraryPrimingFrames = 2;
constexpr size_t kLibraryMaxFrames = 3;

}  // namespace

// Must follow each creation or reset of the library state, which starts again with two frames of
// silence.
void CZVLineEchoCanceller::ResetMirror() {
  m_farEnd.assign(kLibraryPrimingFrames, false);
  m_captureStarted = false;
}

CZVLineEchoCanceller::~CZVLineEchoCanceller() {
  if (m_state) {
    speex_echo_state_destroy(m_state);
  }
}

void CZVLineEchoCanceller::Create(uint32_t blockBytes, bool enabled) {
  std::lock_guard lock(m_mutex);
  if (m_state) {
    speex_echo_state_destroy(m_state);
  }
  m_blockBytes = blockBytes;
  m_enabled = enabled;
  // A block of 640 bytes gives a frame of 320 samples and a filter of 3200.
  m_state = speex_echo_state_init(static_cast<int>(blockBytes / 2), static_cast<int>(blockBytes * 5));
  ResetMirror();
  if (!enabled) {
    speex_echo_state_reset(m_state);
  }
}

void CZVLineEchoCanceller::SetEnabled(bool enabled) {
  std::lock_guard lock(m_mutex);
  m_enabled = enabled;
  if (!enabled && m_state) {
    speex_echo_state_reset(m_state);
    ResetMirror();
  }
}

void CZVLineEchoCanceller::Capture(const ZVLineBuffer& input, ZVLineBuffer& output) {
  std::lock_guard lock(m_mutex);
  output = input;
  if (!m_state || !m_enabled || input.size() != m_blockBytes) {
    return;
  }
  m_captureStarted = true;
  if (m_farEnd.empty()) {
    return;
  }
  bool metPlayedBlock = m_farEnd.front();
  m_farEnd.pop_front();
  ZVLineBuffer cleaned(input.size());
  speex_echo_capture(m_state, reinterpret_cast<const spx_int16_t*>(input.data()),
                     reinterpret_cast<spx_int16_t*>(cleaned.data()));
  // The library call above is made even against silence, so that it uses up the frame just popped;
  // its result counts only when a played block was met.
  if (metPlayedBlock) {
    output = std::move(cleaned);
  }
}

void CZVLineEchoCanceller::Playback(const ZVLineBuffer& block) {
  std::lock_guard lock(m_mutex);
  // A block of another size would make the canceller read past its end.
  if (!m_state || !m_enabled || block.size() != m_blockBytes || !m_captureStarted ||
      m_farEnd.size() >= kLibraryMaxFrames) {
    return;
  }
  speex_echo_playback(m_state, reinterpret_cast<const spx_int16_t*>(block.data()));
  m_farEnd.push_back(true);
  // From empty, one block makes the size 1, so a second entry follows; from one entry the size is
  // already 2.
  if (m_farEnd.size() < kLibraryPrimingFrames) {
    m_farEnd.push_back(true);  // the library doubles a frame into a nearly empty buffer
  }
}

void CZVLineEchoCanceller::Reset() {
  std::lock_guard lock(m_mutex);
  if (m_state) {
    speex_echo_state_reset(m_state);
    ResetMirror();
  }
}

}  // namespace ZVLineWin
