// The wave devices on the machine's default PortAudio input and output. Each
// open device is one PortAudio stream whose callback copies audio to or from
// the device's buffer queue; the queue's own thread reports finished buffers,
// so no program code runs in PortAudio's real-time callback. There is no mixer.
#pragma once

#include "platform/wave/wave_backend.h"

namespace orva::wave {

class CPortAudioWaveBackend : public IWaveBackend {
 public:
  std::unique_ptr<IWaveDevice> OpenInput(const WAVEFORMATEX& format, CWaveBufferQueue& queue) override;
  std::unique_ptr<IWaveDevice> OpenOutput(const WAVEFORMATEX& format, CWaveBufferQueue& queue) override;
  CMixerControls* Mixer() override { return nullptr; }
};

}  // namespace orva::wave
