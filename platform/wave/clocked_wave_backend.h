// A deterministic sound card for tests, kept in step with the program that
// uses it. One clock thread drives every open device of the process: each tick
// is 20 ms of audio, in which each output plays one period (written to the
// playback WAV file) and then each started input captures one period (read
// from the capture WAV file, silence once it is used up, plus an echo of what
// the outputs played three ticks (60 ms) before, scaled by the echo gain: a
// room where the microphone hears the speakers late enough that a canceller
// fed at write time can follow).
//
// A tick takes at least the tick setting of wall time, so tests run many times
// faster than real time; beyond that it waits for the program instead of
// keeping time on its own. A started input is filled only once the program has
// queued room for a whole period, so no capture is thrown away and the capture
// file is never skipped. An output that has been playing waits for its next
// period instead of playing silence; one that has nothing queued yet, or whose
// buffers a reset took back, plays silence without holding the clock. A
// program late beyond the patience setting is passed by: its input captures
// what room there is (nothing of the file is lost), its output plays silence
// and is not waited for again until it queues more.
//
// Settings from the environment: ORVASHOW_WAVE_CAPTURE (WAV path),
// ORVASHOW_WAVE_PLAYBACK (WAV path), ORVASHOW_WAVE_ECHO (gain, e.g. 0.5),
// ORVASHOW_WAVE_TICK_US (least wall time of one tick, default 20000).
//
// The clock thread is owned by the backend and joined when it is destroyed;
// devices must be closed before that.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/wave/mixer_controls.h"
#include "platform/wave/wav_file.h"
#include "platform/wave/wave_backend.h"

namespace orva::wave {

struct ClockedWaveSettings {
  std::filesystem::path capture;
  std::filesystem::path playback;
  double echoGain = 0.0;
  std::chrono::microseconds tick{20000};
  // How long a tick waits for a program that has not queued its next buffer.
  std::chrono::milliseconds patience{500};

  static ClockedWaveSettings FromEnvironment();
};

class CClockedWaveBackend : public IWaveBackend {
 public:
  explicit CClockedWaveBackend(ClockedWaveSettings settings);
  ~CClockedWaveBackend() override;

  std::unique_ptr<IWaveDevice> OpenInput(const WAVEFORMATEX& format, CWaveBufferQueue& queue) override;
  std::unique_ptr<IWaveDevice> OpenOutput(const WAVEFORMATEX& format, CWaveBufferQueue& queue) override;
  CMixerControls* Mixer() override { return &m_mixer; }

 private:
  class CDevice;
  friend class CDevice;

  void Register(CDevice* device);
  void Unregister(CDevice* device);
  void Wake();
  void RunClock();
  bool IsReady(const CDevice& device);
  void WaitForDevices(std::unique_lock<std::mutex>& lock);
  void Tick();
  void PlayOutputs(std::vector<uint8_t>& heard);
  void CaptureInputs(const std::vector<uint8_t>& heard);

  ClockedWaveSettings m_settings;
  CMixerControls m_mixer;
  WavContent m_captureSource;
  size_t m_capturePosition = 0;
  std::unique_ptr<CWavAppender> m_playbackFile;
  std::deque<std::vector<uint8_t>> m_played;  // the last periods played, oldest first

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::vector<CDevice*> m_devices;
  bool m_ending = false;
  std::thread m_clock;
};

}  // namespace orva::wave
