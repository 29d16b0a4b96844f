/*
 * Opens one PortAudio stream per wave device and moves bytes between it and the device's buffer
 * queue in the stream's callback. An output stream starts as soon as it is opened and runs until
 * the device is destroyed, while an input stream runs only between Start() and Stop(). A device
 * that fails to open is destroyed on the spot, and its destructor undoes just the steps that
 * succeeded. The mixer is separate from the streams and is looked for once.
 */
#include "platform/wave/portaudio_wave_backend.h"

#include <portaudio.h>

#include <atomic>

#include "platform/wave/alsa_mixer_store.h"
#include "platform/wave/sound_library_quiet.h"
#include "platform/win/debug_output.h"

namespace orva::wave {

namespace {

// Told once a run: a machine without a sound card would otherwise log it at every beep.
void LogMissingDevice(bool input) {
  // One flag serves both directions, so only the first kind found missing is logged; the exchange
  // lets a single thread through.
  static std::atomic<bool> told{false};
  if (told.exchange(true)) return;
  OutputDebugStringA(input ? "No sound input device: nothing is recorded.\n"
                           : "No sound output device: sounds are not played.\n");
}

PaSampleFormat SampleFormat(WORD bits) {
  switch (bits) {
    case 8:
      return paUInt8;
    case 16:
      return paInt16;
    case 32:
      return paInt32;
    default:
      // 0 stands for a width that is not supported, 24 bits for example; OpenDevice() turns it
      // away before PortAudio is started.
      return 0;
  }
}

class CPortAudioDevice : public IWaveDevice {
 public:
  CPortAudioDevice(CWaveBufferQueue& queue, bool input, size_t frameBytes)
      : m_queue(queue), m_input(input), m_frameBytes(frameBytes) {}

  // The stream is closed before PortAudio is terminated, and its callback uses m_queue, so the
  // queue must outlive the device. Pa_Terminate() has to match each successful Pa_Initialize(),
  // hence the flag.
  ~CPortAudioDevice() override {
    if (m_stream) {
      Pa_CloseStream(m_stream);
    }
    if (m_initialised) {
      Pa_Terminate();
    }
  }

  bool Open(const WAVEFORMATEX& format) {
    // Comes before Pa_Initialize(), which already searches for devices and would set off the
    // messages.
    QuietSoundLibraries();
    m_initialised = Pa_Initialize() == paNoError;
    if (!m_initialised) {
      LogMissingDevice(m_input);
      return false;
    }
    PaDeviceIndex device = m_input ? Pa_GetDefaultInputDevice() : Pa_GetDefaultOutputDevice();
    if (device == paNoDevice) {
      LogMissingDevice(m_input);
      return false;
    }
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
    PaStreamParameters parameters{};
    parameters.device = device;
    parameters.channelCount = format.nChannels;
    parameters.sampleFormat = SampleFormat(format.wBitsPerSample);
    parameters.suggestedLatency = m_input ? info->defaultLowInputLatency : info->defaultLowOutputLatency;
    // A callback handles a fiftieth of a second, 20 ms: 882 frames at 44100 Hz. The null side
    // makes the stream one-way.
    PaError opened = Pa_OpenStream(&m_stream, m_input ? &parameters : nullptr, m_input ? nullptr : &parameters,
                                   format.nSamplesPerSec, format.nSamplesPerSec / 50, paClipOff, &Callback, this);
    if (opened != paNoError) {
      // Keeps the destructor from closing a stream that was never opened.
      m_stream = nullptr;
      return false;
    }
    return m_input || Start();
  }

  // A stream already running counts as success, since PortAudio answers a second start with an
  // error.
  bool Start() override { return Pa_IsStreamActive(m_stream) == 1 || Pa_StartStream(m_stream) == paNoError; }
  void Stop() override {
    // An output is left running.
    if (m_input) {
      Pa_StopStream(m_stream);
    }
  }

 private:
  static int Callback(const void* input, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                      PaStreamCallbackFlags, void* self) {
    auto* device = static_cast<CPortAudioDevice*>(self);
    // A frame holds one sample of each channel: 882 frames of 16-bit stereo are 882 * 4 = 3528
    // bytes.
    size_t bytes = frames * device->m_frameBytes;
    if (device->m_input) {
      device->m_queue.Capture(static_cast<const uint8_t*>(input), bytes);
    } else {
      device->m_queue.Play(static_cast<uint8_t*>(output), bytes);
    }
    return paContinue;
  }

  CWaveBufferQueue& m_queue;
  bool m_input;
  size_t m_frameBytes;
  bool m_initialised = false;
  PaStream* m_stream = nullptr;
};

std::unique_ptr<IWaveDevice> OpenDevice(const WAVEFORMATEX& format, CWaveBufferQueue& queue, bool input) {
  if (SampleFormat(format.wBitsPerSample) == 0) {
    return nullptr;
  }
  auto device = std::make_unique<CPortAudioDevice>(queue, input, format.nBlockAlign);
  if (!device->Open(format)) {
    return nullptr;
  }
  return device;
}

}  // namespace

std::unique_ptr<IWaveDevice> CPortAudioWaveBackend::OpenInput(const WAVEFORMATEX& format, CWaveBufferQueue& queue) {
  return OpenDevice(format, queue, true);
}

std::unique_ptr<IWaveDevice> CPortAudioWaveBackend::OpenOutput(const WAVEFORMATEX& format, CWaveBufferQueue& queue) {
  return OpenDevice(format, queue, false);
}

CMixerControls* CPortAudioWaveBackend::Mixer() {
  // Finding no card also counts as done, so later calls return null without searching again.
  std::call_once(m_mixerOpened, [this] {
    QuietSoundLibraries();
    if (std::unique_ptr<CAlsaMixerStore> card = CAlsaMixerStore::Open()) {
      m_mixer = std::make_unique<CMixerControls>(std::move(card));
    }
  });
  return m_mixer.get();
}

}  // namespace orva::wave
