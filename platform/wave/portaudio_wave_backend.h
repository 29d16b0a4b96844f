// The wave devices on the machine's default PortAudio input and output. Each
// open device is one PortAudio stream whose callback copies audio to or from
// the device's buffer queue; the queue's own thread reports finished buffers,
// so no program code runs in PortAudio's real-time callback. The mixer is the
// sound card's own (alsa_mixer_store.h), opened at the first ask; there is none
// where the default control device has none of its lines.
#pragma once

#include <memory>
#include <mutex>

#include "platform/wave/mixer_controls.h"
#include "platform/wave/wave_backend.h"

namespace orva::wave {

class CPortAudioWaveBackend : public IWaveBackend {
 public:
  std::unique_ptr<IWaveDevice> OpenInput(const WAVEFORMATEX& format, CWaveBufferQueue& queue) override;
  std::unique_ptr<IWaveDevice> OpenOutput(const WAVEFORMATEX& format, CWaveBufferQueue& queue) override;
  CMixerControls* Mixer() override;

 private:
  std::once_flag m_mixerOpened;
  std::unique_ptr<CMixerControls> m_mixer;
};

}  // namespace orva::wave
