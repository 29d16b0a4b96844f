#include "audioline/sonmesh/zv_audio.h"

#include <cstring>

#include "audioline/sonmesh/amr_file.h"
#include "audioline/sonmesh/copy_data_sender.h"
#include "audioline/sonmesh/report_codes.h"

using namespace ZVLineWin;

namespace {

constexpr int kSampleRate = 8000;
constexpr auto kProgressPeriod = std::chrono::milliseconds(1000);

std::atomic<CZvAudio*> g_interruptTarget{nullptr};

struct StatusFlagRow {
  PaStreamCallbackFlags flag;
  bool playing;
  int err;
  const char* info;
};

// Checked in this order; each flag that is set sends one event.
constexpr StatusFlagRow kStatusFlags[] = {
    {paOutputUnderflow, true, 6, "Portaudio backend: Output Underflow"},
    {paInputUnderflow, false, 6, "Portaudio backend: Input Underflow"},
    {paOutputOverflow, true, 7, "Portaudio backend: Output Overflow"},
    {paInputOverflow, false, 7, "Portaudio backend: Input Overflow"},
    {paPrimingOutput, true, 8, "Portaudio backend: Priming Output"},
};

std::string ErrorData(int err, const std::string& info) {
  return "{\"err\":" + std::to_string(err) + ",\"info\":\"" + info + "\"}";
}

}  // namespace

CZvAudio::CZvAudio() = default;

CZvAudio::~CZvAudio() {
  RequestStop();
  m_pause = false;
  WaitForWorker();
}

void CZvAudio::StartAudio() {
  if (IsAmrMode()) {
    StartWorker();
  }
}

void CZvAudio::PauseAudio() {
  if (IsAmrMode()) {
    m_pause = true;
    RequestStop();
  }
}

void CZvAudio::ResumeAudio() {
  if (IsAmrMode()) {
    StartWorker();
  }
}

void CZvAudio::StopAudio() {
  if (IsAmrMode()) {
    m_pause = false;
    RequestStop();
  }
}

void CZvAudio::RequestStop() {
  {
    std::lock_guard lock(m_wakeMutex);
    m_stopRequest = true;
  }
  m_wake.notify_all();
}

void CZvAudio::StartWorker() {
  if (m_workerRunning && !m_stopRequest) {
    return;  // already working; a second worker would share its file and stream
  }
  WaitForWorker();  // one asked to stop ends within a moment
  // Cleared for starts too: a start after a stop, a pause or the end of a
  // playback would otherwise find the old request and end at once.
  m_stopRequest = false;
  m_workerRunning = true;
  // Whether the work goes on from a pause is decided by the command that
  // starts it: a stop given before the worker gets going must not make a
  // resumed recording truncate the file it was to append to.
  bool resuming = m_pause;
  m_worker = std::thread([this, resuming] {
    if (m_mode == kModePlay) {
      AMRPlay(resuming);
    } else {
      AMRRecord(resuming);
    }
    m_workerRunning = false;
  });
}

void CZvAudio::WaitForWorker() {
  if (m_worker.joinable()) {
    m_worker.join();
  }
}

void CZvAudio::SendEvent(const std::string& eventName, const std::string& eventData) {
  std::string text = "{\"messageName\":\"ZvAMR\",\"eventName\":\"" + eventName + "\",\"eventData\":" + eventData + "}";
  SendCopyData(m_targetWindow, kReportAmrEvent, text);
}

void CZvAudio::SendError(bool playing, int err, const std::string& info) {
  SendEvent(playing ? "playerr" : "captureerr", ErrorData(err, info));
}

void CZvAudio::AMRRecord(bool appending) {
  m_file = std::fopen(m_path.c_str(), appending ? "ab" : "wb");
  if (!m_file) {
    SendError(false, 3, "open file err");
    return;
  }
  m_encoder = std::make_unique<CAmrEncoder>();
  if (!m_encoder->IsReady()) {
    SendError(false, 4, "Encoder_Interface_init");
  } else {
    if (!appending) {
      m_frameIndex = 0;
    }
    m_readPosition = 0;
    if (OpenStream(true)) {
      if (!appending) {
        std::fwrite(kAmrMagic.data(), 1, kAmrMagic.size(), m_file);
      }
      if (Pa_StartStream(m_stream) != paNoError) {
        SendError(false, 6, "ZvAMRStreamStart failed");
      } else {
        RunProgressLoop(false, 0);
      }
      CloseStream();
    }
  }
  m_encoder.reset();
  std::fclose(m_file);
  m_file = nullptr;
}

void CZvAudio::AMRPlay(bool resuming) {
  m_file = std::fopen(m_path.c_str(), "rb");
  if (!m_file) {
    SendError(true, 3, "open file err");
    return;
  }
  if (!ReadAmrMagic(m_file)) {
    SendError(true, 4, "Bad header");
  } else {
    m_decoder = std::make_unique<CAmrDecoder>();
    if (!resuming) {
      m_frameIndex = 0;
    }
    m_readPosition = 0;
    int total = CountAmrFrames(m_file);
    if (m_frameIndex == total) {
      m_frameIndex = 0;
    }
    if (OpenStream(false)) {
      if (Pa_StartStream(m_stream) != paNoError) {
        SendError(true, 6, "ZvAMRStreamStart failed");
      } else {
        RunProgressLoop(true, total);
      }
      CloseStream();
    }
    m_decoder.reset();
  }
  std::fclose(m_file);
  m_file = nullptr;
}

bool CZvAudio::OpenStream(bool input) {
  bool playing = !input;
  g_interruptTarget = this;
  struct sigaction interrupt {};
  interrupt.sa_handler = &OnInterrupt;
  sigaction(SIGINT, &interrupt, &m_previousInterrupt);
  if (Pa_Initialize() != paNoError) {
    SendError(playing, 5, input ? "PortAudio Record callback init failed" : "PortAudio Play callback init failed");
    sigaction(SIGINT, &m_previousInterrupt, nullptr);
    return false;
  }
  PaDeviceIndex device = input ? Pa_GetDefaultInputDevice() : Pa_GetDefaultOutputDevice();
  PaError opened = paInvalidDevice;
  if (device != paNoDevice) {
    PaStreamParameters parameters{};
    parameters.device = device;
    parameters.channelCount = 1;
    parameters.sampleFormat = paInt16;
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
    parameters.suggestedLatency = input ? info->defaultLowInputLatency : info->defaultLowOutputLatency;
    opened = Pa_OpenStream(&m_stream, input ? &parameters : nullptr, input ? nullptr : &parameters, kSampleRate,
                           kAmrSamplesPerFrame, paClipOff, input ? &ZvAMRRecordCallback : &ZvAMRPlayCallback, this);
  }
  if (opened == paNoError) {
    return true;
  }
  // One report per failure: the missing device, or the stream PortAudio refused.
  if (device == paNoDevice) {
    SendError(playing, 1, input ? "No default input device" : "No default output device");
  } else {
    SendError(playing, 2, "An error occuredwhile using the portaudio stream");
  }
  m_stream = nullptr;
  Pa_Terminate();
  sigaction(SIGINT, &m_previousInterrupt, nullptr);
  return false;
}

void CZvAudio::CloseStream() {
  Pa_CloseStream(m_stream);
  m_stream = nullptr;
  Pa_Terminate();
  sigaction(SIGINT, &m_previousInterrupt, nullptr);
  g_interruptTarget = nullptr;
}

void CZvAudio::OnInterrupt(int) {
  if (CZvAudio* target = g_interruptTarget) {
    target->m_stopRequest = true;  // lock-free: the worker notices within its period
  }
}

void CZvAudio::RunProgressLoop(bool playing, int total) {
  for (;;) {
    if (Pa_IsStreamActive(m_stream) != 1) {
      return;
    }
    {
      std::unique_lock lock(m_wakeMutex);
      m_wake.wait_for(lock, kProgressPeriod, [this] { return m_stopRequest.load() || Pa_IsStreamActive(m_stream) != 1; });
    }
    if (playing) {
      SendEvent("play", "{\"progress\":" + std::to_string(m_frameIndex) + ",\"totle\":" + std::to_string(total) + "}");
      if (m_stopRequest) {
        return;
      }
    } else {
      if (m_stopRequest) {
        return;
      }
      SendEvent("capture", "{\"progress\":" + std::to_string(m_frameIndex) + "}");
    }
  }
}

void CZvAudio::CheckStatusFlags(PaStreamCallbackFlags flags) {
  for (const StatusFlagRow& row : kStatusFlags) {
    if (flags & row.flag) {
      SendError(row.playing, row.err, row.info);
    }
  }
}

int CZvAudio::ZvAMRRecordCallback(const void* input, void*, unsigned long, const PaStreamCallbackTimeInfo*,
                                  PaStreamCallbackFlags flags, void* self) {
  auto* audio = static_cast<CZvAudio*>(self);
  uint8_t frame[kAmrMaxFrameBytes];
  size_t length = audio->m_encoder->Encode(static_cast<const int16_t*>(input), frame);
  std::fwrite(frame, 1, length, audio->m_file);
  audio->CheckStatusFlags(flags);
  ++audio->m_frameIndex;
  return audio->m_stopRequest ? paComplete : paContinue;
}

bool CZvAudio::PlayNextFrame(int16_t* samples) {
  uint8_t frame[kAmrMaxFrameBytes];
  for (;;) {
    bool skip = m_readPosition < m_frameIndex;
    AmrRead read = ReadAmrFrame(m_file, skip, frame);
    if (read == AmrRead::Finished) {
      return false;
    }
    ++m_readPosition;
    if (read == AmrRead::Frame) {
      m_decoder->Decode(frame, samples);
      return true;
    }
  }
}

int CZvAudio::ZvAMRPlayCallback(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                                PaStreamCallbackFlags flags, void* self) {
  auto* audio = static_cast<CZvAudio*>(self);
  auto* samples = static_cast<int16_t*>(output);
  if (!audio->m_stopRequest && audio->PlayNextFrame(samples)) {
    ++audio->m_frameIndex;
    audio->CheckStatusFlags(flags);
    return paContinue;
  }
  std::memset(samples, 0, frames * sizeof(int16_t));
  bool endedByFile = !audio->m_stopRequest;
  audio->SendEvent("playend", "{\"progress\":" + std::to_string(audio->m_frameIndex) +
                                  ",\"pause\":" + std::string(audio->m_pause ? "1" : "0") + "}");
  if (endedByFile) {
    audio->m_pause = false;
    audio->RequestStop();
  }
  audio->CheckStatusFlags(flags);
  return paComplete;
}
