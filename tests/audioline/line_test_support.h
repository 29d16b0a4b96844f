// Shared pieces of the audio line tests: a copy-data sender that records what
// the program reports, signals to feed the line, and measures on them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "audioline/sonmesh/copy_data_sender.h"
#include "audioline/sonmesh/line_format.h"

namespace orva::test {

struct SentReport {
  HWND target;
  DWORD code;
  std::string bytes;
};

// Installed for its lifetime; records every report and lets a test wait for one.
class CRecordingSender : public ZVLineWin::ICopyDataSender {
 public:
  CRecordingSender() { ZVLineWin::UseCopyDataSender(this); }
  ~CRecordingSender() override { ZVLineWin::UseCopyDataSender(nullptr); }

  void Send(HWND target, DWORD code, std::string_view bytes) override;
  std::vector<SentReport> Reports();
  // Waits (bounded) until a report of code whose bytes pass the check arrives.
  bool WaitUntil(DWORD code, const std::function<bool(const std::string&)>& check, SentReport* found = nullptr,
                 std::chrono::milliseconds patience = std::chrono::seconds(60));
  // Waits (bounded) until a report of code whose bytes contain part arrives.
  bool WaitFor(DWORD code, const std::string& part, SentReport* found = nullptr,
               std::chrono::milliseconds patience = std::chrono::seconds(60));

 private:
  std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::vector<SentReport> m_reports;
};

// Vowel-like: a 140 Hz voice with a few harmonics, its loudness moving like syllables.
std::vector<int16_t> SpeechLikeTone(size_t samples);
// Deterministic broadband noise.
std::vector<int16_t> Noise(size_t samples, int amplitude, uint32_t seed);

ZVLineWin::ZVLineBuffer BlockOf(const std::vector<int16_t>& samples, size_t blockIndex);
std::vector<int16_t> SamplesOf(const std::vector<uint8_t>& pcm);

double Energy(const std::vector<int16_t>& samples, size_t from, size_t to);
// Best normalised correlation of b against a over lags 0..maxLag.
double BestCorrelation(const std::vector<int16_t>& a, const std::vector<int16_t>& b, size_t maxLag);

}  // namespace orva::test
