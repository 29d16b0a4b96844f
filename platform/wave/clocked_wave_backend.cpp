/*
 * Plays the part of a sound card with files and a clock thread instead of hardware. Each round the
 * clock sleeps one tick, waits a limited time for the devices to have their buffers ready, and
 * then moves up to one period of audio per device. Outputs go before inputs, so that what was
 * played can be mixed into a capture as an echo. Devices put themselves on the backend's list for
 * as long as they live, and changes in their queues wake the clock. One mutex guards the list and
 * the devices' flags, and is held through the whole of a tick.
 */
#include "platform/wave/clocked_wave_backend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace orva::wave {

namespace {

std::filesystem::path PathSetting(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::filesystem::path(value) : std::filesystem::path();
}

// The bytes of 20 ms of audio: 8000 samples a second of 16-bit mono are 16000 bytes a second, so
// 320. The real length of a tick is a separate setting and does not alter this.
size_t BytesPerTick(const WAVEFORMATEX& format) { return format.nAvgBytesPerSec * 20 / 1000; }

// AddEcho works on 16-bit samples, so other formats are neither heard as echo nor given one.
bool IsLineShaped(const WAVEFORMATEX& format) { return format.wBitsPerSample == 16; }

// Counts the periods kept, the current one included, so the oldest was played two ticks earlier.
constexpr size_t kEchoDelayTicks = 3;

void AddEcho(uint8_t* pcm, const std::vector<uint8_t>& heard, double gain, size_t bytes) {
  // The shorter buffer sets the limit; with nothing heard the capture is left as it is.
  size_t samples = std::min(bytes, heard.size()) / 2;
  for (size_t i = 0; i < samples; ++i) {
    int16_t near;
    int16_t far;
    // Copied because a byte buffer need not be aligned for 16-bit access.
    std::memcpy(&near, pcm + 2 * i, 2);
    std::memcpy(&far, heard.data() + 2 * i, 2);
    double mixed = near + gain * far;
    // 30000 with an echo of 10000 at gain 0.5 makes 35000, which is held at 32767 instead of
    // wrapping to a negative sample.
    auto clamped = static_cast<int16_t>(std::clamp(mixed, -32768.0, 32767.0));
    std::memcpy(pcm + 2 * i, &clamped, 2);
  }
}

}  // namespace

// A variable that is not set leaves the default of its setting.
ClockedWaveSettings ClockedWaveSettings::FromEnvironment() {
  ClockedWaveSettings settings;
  settings.capture = PathSetting("ORVASHOW_WAVE_CAPTURE");
  settings.playback = PathSetting("ORVASHOW_WAVE_PLAYBACK");
  if (const char* echo = std::getenv("ORVASHOW_WAVE_ECHO")) {
    settings.echoGain = std::atof(echo);
  }
  if (const char* tick = std::getenv("ORVASHOW_WAVE_TICK_US")) {
    // At least one microsecond, which is also the result for text that is not a number, as atol
    // gives 0.
    settings.tick = std::chrono::microseconds(std::max(1L, std::atol(tick)));
  }
  return settings;
}

class CClockedWaveBackend::CDevice : public IWaveDevice {
 public:
  CDevice(CClockedWaveBackend& backend, const WAVEFORMATEX& format, CWaveBufferQueue& queue, bool input)
      : m_backend(backend),
        m_format(format),
        m_periodBytes(BytesPerTick(format)),
        m_queue(queue),
        m_input(input),
        m_running(!input) {
    // The clock may be waiting for this device's next buffer.
    m_queue.SetChangeHandler([&backend] { backend.Wake(); });
    // Comes last, because the clock may use the device as soon as it is on the list.
    m_backend.Register(this);
  }
  ~CDevice() override {
    // Waits for a tick in progress, since that holds the lock; afterwards the clock no longer
    // touches this device or its queue.
    m_backend.Unregister(this);
    m_queue.SetChangeHandler(nullptr);
  }

  bool Start() override {
    SetRunning(true);
    return true;
  }
  // Only an input pauses. An output runs from its construction and goes on playing what is queued.
  void Stop() override {
    if (m_input) {
      SetRunning(false);
    }
  }

  CClockedWaveBackend& m_backend;
  WAVEFORMATEX m_format;
  size_t m_periodBytes;
  CWaveBufferQueue& m_queue;
  bool m_input;
  bool m_running;          // backend lock
  bool m_playing = false;  // an output that played the program's audio last tick; backend lock
  // The queue's reset count at the last tick; a different count tells IsReady that a reset came in
  // between.
  uint64_t m_resetsSeen = 0;  // backend lock

 private:
  void SetRunning(bool running) {
    {
      std::lock_guard lock(m_backend.m_mutex);
      m_running = running;
    }
    m_backend.m_wake.notify_all();
  }
};

CClockedWaveBackend::CClockedWaveBackend(ClockedWaveSettings settings) : m_settings(std::move(settings)) {
  std::string ignored;
  if (!m_settings.capture.empty()) {
    ReadWavFile(m_settings.capture, &m_captureSource, &ignored);
  }
  // Started once the capture file is read, so the clock can use it without further care.
  m_clock = std::thread([this] { RunClock(); });
}

CClockedWaveBackend::~CClockedWaveBackend() {
  {
    std::lock_guard lock(m_mutex);
    m_ending = true;
  }
  m_wake.notify_all();
  // Devices refer back to the backend and must be gone before it is.
  m_clock.join();
}

std::unique_ptr<IWaveDevice> CClockedWaveBackend::OpenInput(const WAVEFORMATEX& format, CWaveBufferQueue& queue) {
  return std::make_unique<CDevice>(*this, format, queue, true);
}

std::unique_ptr<IWaveDevice> CClockedWaveBackend::OpenOutput(const WAVEFORMATEX& format, CWaveBufferQueue& queue) {
  {
    std::lock_guard lock(m_mutex);
    // Made at the first output, whose format gives the file its header, and kept for later ones.
    if (!m_playbackFile && !m_settings.playback.empty()) {
      WavFormat wav{format.nChannels, format.wBitsPerSample, format.nSamplesPerSec};
      m_playbackFile = std::make_unique<CWavAppender>(m_settings.playback, wav);
    }
  }
  return std::make_unique<CDevice>(*this, format, queue, false);
}

void CClockedWaveBackend::Register(CDevice* device) {
  {
    std::lock_guard lock(m_mutex);
    m_devices.push_back(device);
  }
  m_wake.notify_all();
}

void CClockedWaveBackend::Unregister(CDevice* device) {
  {
    std::lock_guard lock(m_mutex);
    std::erase(m_devices, device);
  }
  m_wake.notify_all();
}

void CClockedWaveBackend::Wake() {
  // Taken, so a clock between its check and its wait cannot miss the news.
  { std::lock_guard lock(m_mutex); }
  m_wake.notify_all();
}

void CClockedWaveBackend::RunClock() {
  std::unique_lock lock(m_mutex);
  while (!m_ending) {
    // With no device open the clock rests here instead of ticking.
    m_wake.wait(lock, [this] { return m_ending || !m_devices.empty(); });
    if (m_ending) {
      return;
    }
    // Released for the sleep, so that devices can be opened, started and closed meanwhile.
    lock.unlock();
    std::this_thread::sleep_for(m_settings.tick);
    lock.lock();
    WaitForDevices(lock);
    if (!m_ending) {
      Tick();
    }
  }
}

// A stopped input, or an output that had nothing queued last tick, holds nobody up. An output that
// was playing is waited for until it has a full period or has been reset, as after a reset more
// audio may not come.
bool CClockedWaveBackend::IsReady(const CDevice& device) {
  if (device.m_input) {
    return !device.m_running || device.m_queue.QueuedBytes() >= device.m_periodBytes;
  }
  return !device.m_playing || device.m_queue.QueuedBytes() >= device.m_periodBytes ||
         device.m_queue.Resets() != device.m_resetsSeen;
}

void CClockedWaveBackend::WaitForDevices(std::unique_lock<std::mutex>& lock) {
  auto giveUp = std::chrono::steady_clock::now() + m_settings.patience;
  // When patience runs out the tick goes ahead with whatever is queued.
  m_wake.wait_until(lock, giveUp, [this] {
    return m_ending || std::all_of(m_devices.begin(), m_devices.end(), [this](CDevice* d) { return IsReady(*d); });
  });
}

void CClockedWaveBackend::Tick() {
  std::vector<uint8_t> played;
  PlayOutputs(played);
  m_played.push_back(std::move(played));
  if (m_played.size() > kEchoDelayTicks) {
    m_played.pop_front();
  }
  // After tick 5 the periods of ticks 3, 4 and 5 are kept and the capture hears 3; the first two
  // ticks have no echo.
  CaptureInputs(m_played.size() == kEchoDelayTicks ? m_played.front() : std::vector<uint8_t>());
}

void CClockedWaveBackend::PlayOutputs(std::vector<uint8_t>& heard) {
  for (CDevice* device : m_devices) {
    if (device->m_input) {
      continue;
    }
    std::vector<uint8_t> period(device->m_periodBytes);
    device->m_resetsSeen = device->m_queue.Resets();
    // Noted before Play takes the bytes, so an output that empties its queue in this tick still
    // counts as playing and is waited for in the next.
    device->m_playing = device->m_queue.QueuedBytes() > 0;
    device->m_queue.Play(period.data(), period.size());
    if (m_playbackFile) {
      m_playbackFile->Append(period.data(), period.size());
    }
    if (IsLineShaped(device->m_format)) {
      // Moved only after the file has its copy. With several 16-bit outputs the last one on the
      // list is what is heard.
      heard = std::move(period);
    }
  }
}

void CClockedWaveBackend::CaptureInputs(const std::vector<uint8_t>& heard) {
  for (CDevice* device : m_devices) {
    if (!device->m_input || !device->m_running) {
      continue;
    }
    // Only what the program has room for is taken, so the file goes on where
    // the last capture ended.
    size_t room = std::min(device->m_periodBytes, device->m_queue.QueuedBytes());
    if (room == 0) {
      continue;
    }
    // Starts as zeros, which stay where the file has run out: with 500 bytes left and periods of
    // 320, the second period is 180 bytes of file and 140 of zeros.
    std::vector<uint8_t> period(room);
    // Cannot wrap below zero, as the position advances by no more than what is left.
    size_t left = m_captureSource.pcm.size() - m_capturePosition;
    size_t take = std::min(left, period.size());
    if (take > 0) std::memcpy(period.data(), m_captureSource.pcm.data() + m_capturePosition, take);
    // Shared by all inputs, so each continues where the one before it stopped.
    m_capturePosition += take;
    if (IsLineShaped(device->m_format) && m_settings.echoGain != 0.0) {
      AddEcho(period.data(), heard, m_settings.echoGain, period.size());
    }
    device->m_queue.Capture(period.data(), period.size());
  }
}

}  // namespace orva::wave
