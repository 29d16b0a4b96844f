// What stands behind the wave calls: a backend opens input and output devices
// that move PCM through a CWaveBufferQueue, and may offer a mixer.
//
// The process chooses its backend once, at the first wave call: the clocked
// device when ORVASHOW_WAVE is "clocked" (see clocked_wave_backend.h for its
// settings), PortAudio otherwise. A test that runs in-process may install one
// with UseWaveBackend before it opens any device.
#pragma once

#include <memory>

#include "platform/wave/wave_buffer_queue.h"
#include "platform/wave/wave_types.h"

namespace orva::wave {

class CMixerControls;

// One open device. An input moves audio only between Start and Stop; an output
// plays from the moment it is opened (silence while no buffer is queued).
class IWaveDevice {
 public:
  virtual ~IWaveDevice() = default;
  virtual bool Start() = 0;
  virtual void Stop() = 0;
};

class IWaveBackend {
 public:
  virtual ~IWaveBackend() = default;
  // nullptr when no device of that direction exists or the format is refused.
  virtual std::unique_ptr<IWaveDevice> OpenInput(const WAVEFORMATEX& format, CWaveBufferQueue& queue) = 0;
  virtual std::unique_ptr<IWaveDevice> OpenOutput(const WAVEFORMATEX& format, CWaveBufferQueue& queue) = 0;
  // Mixer device 0, or nullptr when the backend has none.
  virtual CMixerControls* Mixer() = 0;
};

IWaveBackend& WaveBackend();
void UseWaveBackend(std::unique_ptr<IWaveBackend> backend);

}  // namespace orva::wave
