#include "audioline/sonmesh/sonmesh_in.h"

#include <algorithm>

namespace ZVLineWin {

CSonmeshIn::CSonmeshIn(const ZVLineFormat& format, CZVLineEchoCanceller& echoCanceller)
    : CSonmeshInBase(format), m_echoCanceller(echoCanceller) {}

CSonmeshIn::~CSonmeshIn() { Close(); }

bool CSonmeshIn::Open() {
  if (m_device) {
    return true;
  }
  WAVEFORMATEX wave = ToWaveFormat(GetFormat());
  if (waveInOpen(&m_device, WAVE_MAPPER, &wave, reinterpret_cast<DWORD_PTR>(&CALLBACK_WaveIn),
                 reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
    m_device = nullptr;
    return false;
  }
  if (!BuildCaptureBuffers()) {
    waveInClose(m_device);
    m_device = nullptr;
    return false;
  }
  return true;
}

bool CSonmeshIn::BuildCaptureBuffers() {
  uint32_t blockBytes = BlockBytes(GetFormat());
  for (CaptureBuffer& buffer : m_buffers) {
    buffer = CaptureBuffer{};
    buffer.data.assign(blockBytes, 0);
    buffer.header.lpData = reinterpret_cast<char*>(buffer.data.data());
    buffer.header.dwBufferLength = blockBytes;
  }
  for (CaptureBuffer& buffer : m_buffers) {
    if (waveInPrepareHeader(m_device, &buffer.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
      return false;
    }
    buffer.prepared = true;
  }
  return true;
}

bool CSonmeshIn::Start() {
  if (!m_device) {
    return false;
  }
  if (m_started) {
    return true;
  }
  if (waveInStart(m_device) != MMSYSERR_NOERROR) {
    return false;
  }
  std::lock_guard lock(m_handBackMutex);
  m_stopping = false;
  m_started = true;
  for (CaptureBuffer& buffer : m_buffers) {
    HandBack(&buffer.header);
  }
  return true;
}

bool CSonmeshIn::Stop() {
  if (!m_device) {
    return false;
  }
  if (!m_started) {
    return true;
  }
  {
    std::lock_guard lock(m_handBackMutex);
    m_stopping = true;
  }
  if (waveInReset(m_device) != MMSYSERR_NOERROR) {
    return false;
  }
  m_started = false;
  m_pending.WaitForNone();
  return true;
}

bool CSonmeshIn::Close() {
  if (!m_device) {
    return true;
  }
  Stop();
  for (CaptureBuffer& buffer : m_buffers) {
    if (buffer.prepared) {
      waveInUnprepareHeader(m_device, &buffer.header, sizeof(WAVEHDR));
      buffer.prepared = false;
    }
  }
  waveInClose(m_device);
  m_device = nullptr;
  return true;
}

void CSonmeshIn::HandBack(WAVEHDR* header) {
  // Counted before the device may complete it, so the count never dips below.
  m_pending.Increment();
  if (waveInAddBuffer(m_device, header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    m_pending.Decrement();
  }
}

void CSonmeshIn::CALLBACK_WaveIn(HWAVEIN, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
  if (message == WIM_DATA) {
    reinterpret_cast<CSonmeshIn*>(instance)->OnCaptured(reinterpret_cast<WAVEHDR*>(param1));
  }
}

void CSonmeshIn::OnCaptured(WAVEHDR* header) {
  ZVLineBuffer input(header->lpData, header->lpData + header->dwBytesRecorded);
  ZVLineBuffer output;
  m_echoCanceller.Capture(input, output);
  if (IsMuted()) {
    std::fill(output.begin(), output.end(), 0);
  }
  // A buffer a reset returned before anything was recorded carries no audio.
  if (!output.empty()) {
    Dispatch(output.data(), static_cast<unsigned>(output.size()));
  }
  {
    // Decided under the lock Stop sets the flag with: a buffer handed back is
    // then always one that Stop's reset will return.
    std::lock_guard lock(m_handBackMutex);
    if (!m_stopping) {
      HandBack(header);
    }
  }
  m_pending.Decrement();
}

}  // namespace ZVLineWin
