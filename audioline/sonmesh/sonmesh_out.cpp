#include "audioline/sonmesh/sonmesh_out.h"

#include <algorithm>

namespace ZVLineWin {

CSonmeshOut::CSonmeshOut(const ZVLineFormat& format, CZVLineEchoCanceller& echoCanceller)
    : CSonmeshOutBase(format), m_echoCanceller(echoCanceller) {}

CSonmeshOut::~CSonmeshOut() { Close(); }

bool CSonmeshOut::Open() {
  if (m_device) {
    return true;
  }
  WAVEFORMATEX wave = ToWaveFormat(GetFormat());
  HWAVEOUT device = nullptr;
  MMRESULT opened = waveOutOpen(&device, WAVE_MAPPER, &wave, reinterpret_cast<DWORD_PTR>(&CALLBACK_WaveOut),
                                reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
  m_priming = kPrimingBlocks;
  if (opened != MMSYSERR_NOERROR) {
    return false;
  }
  m_device = device;
  return true;
}

bool CSonmeshOut::Stop() {
  StopQueue();
  m_pending.WaitForNone();
  m_echoCanceller.Reset();
  HWAVEOUT device = m_device;
  return device && waveOutReset(device) == MMSYSERR_NOERROR;
}

bool CSonmeshOut::Close() {
  Stop();
  HWAVEOUT device = m_device.exchange(nullptr);
  if (device) {
    waveOutClose(device);
  }
  return true;
}

void CSonmeshOut::Write(ZVLineBuffer block) {
  auto played = std::make_unique<PlayedBlock>();
  played->data = std::move(block);
  if (m_priming > 0) {
    --m_priming;
    std::fill(played->data.begin(), played->data.end(), 0);
  }
  WAVEHDR& header = played->header;
  header.lpData = reinterpret_cast<char*>(played->data.data());
  header.dwBufferLength = static_cast<DWORD>(played->data.size());
  header.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
  header.dwLoops = 1;
  header.dwUser = reinterpret_cast<DWORD_PTR>(played.get());
  // The device may play and free the block before Write returns; the canceller
  // gets a copy of its own.
  ZVLineBuffer farEnd = m_priming == 0 ? played->data : ZVLineBuffer();
  HWAVEOUT device = m_device;
  if (!device || waveOutPrepareHeader(device, &header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    return;
  }
  m_pending.Increment();
  if (waveOutWrite(device, &header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    m_pending.Decrement();
    waveOutUnprepareHeader(device, &header, sizeof(WAVEHDR));
    return;
  }
  played.release();  // the completion frees it
  if (m_priming == 0) {
    m_echoCanceller.Playback(farEnd);
  }
}

void CSonmeshOut::CALLBACK_WaveOut(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
  if (message == WOM_DONE) {
    auto* self = reinterpret_cast<CSonmeshOut*>(instance);
    auto* header = reinterpret_cast<WAVEHDR*>(param1);
    waveOutUnprepareHeader(device, header, sizeof(WAVEHDR));
    self->OnPlayed(header);
  }
}

void CSonmeshOut::OnPlayed(WAVEHDR* header) {
  delete reinterpret_cast<PlayedBlock*>(header->dwUser);
  m_pending.Decrement();
}

}  // namespace ZVLineWin
