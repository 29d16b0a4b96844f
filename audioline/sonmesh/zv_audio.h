// AMR mode's recorder and player: records the default input device into an
// AMR-NB file, or plays such a file on the default output device, and reports
// progress, the end of playback and every failure to the target window (40004).
//
// Threads: the window thread gives the commands, which only set flags and
// start workers; a worker thread opens, runs the once-a-second progress loop
// and cleans up; PortAudio's callback thread codes one 20 ms frame per call.
// At most one worker runs at a time. Destruction stops the work and waits for
// the worker, so a recording is always closed with every frame it holds.
#pragma once

#include <portaudio.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "audioline/sonmesh/amr_codec.h"
#include "platform/win/win_types.h"

class CZvAudio {
 public:
  static constexpr int kModePlay = 1;
  static constexpr int kModeRecord = 2;

  CZvAudio();
  ~CZvAudio();
  CZvAudio(const CZvAudio&) = delete;
  CZvAudio& operator=(const CZvAudio&) = delete;

  void SetPath(const std::filesystem::path& path) { m_path = path; }
  void SetTargetWindow(HWND window) { m_targetWindow = window; }
  void SetMode(int mode) { m_mode = mode; }
  int Mode() const { return m_mode; }

  void StartAudio();
  void PauseAudio();
  void ResumeAudio();
  void StopAudio();
  // Waits until no worker runs.
  void WaitForWorker();

  void SendEvent(const std::string& eventName, const std::string& eventData);

 private:
  bool IsAmrMode() const { return m_mode == kModePlay || m_mode == kModeRecord; }
  void StartWorker();
  void RequestStop();
  // Started by a resume after a pause: the work goes on where it stopped.
  void AMRRecord(bool appending);
  void AMRPlay(bool resuming);
  bool OpenStream(bool input);
  void CloseStream();
  void RunProgressLoop(bool playing, int total);
  void SendError(bool playing, int err, const std::string& info);
  void CheckStatusFlags(PaStreamCallbackFlags flags);
  bool PlayNextFrame(int16_t* samples);

  static int ZvAMRRecordCallback(const void* input, void* output, unsigned long frames,
                                 const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags flags, void* self);
  static int ZvAMRPlayCallback(const void* input, void* output, unsigned long frames,
                               const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags flags, void* self);
  static void OnInterrupt(int);

  std::filesystem::path m_path = "zv.amr";
  HWND m_targetWindow = nullptr;
  int m_mode = 0;

  std::atomic<bool> m_pause{false};
  std::atomic<bool> m_stopRequest{false};
  std::mutex m_wakeMutex;
  std::condition_variable m_wake;

  std::thread m_worker;
  std::atomic<bool> m_workerRunning{false};

  // Transfer data of the running worker and its stream callback.
  std::atomic<int> m_frameIndex{0};
  int m_readPosition = 0;
  std::FILE* m_file = nullptr;
  PaStream* m_stream = nullptr;
  std::unique_ptr<ZVLineWin::CAmrEncoder> m_encoder;
  std::unique_ptr<ZVLineWin::CAmrDecoder> m_decoder;
  struct sigaction m_previousInterrupt {};
};
