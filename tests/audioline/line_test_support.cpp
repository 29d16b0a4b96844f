#include "tests/audioline/line_test_support.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace orva::test {

void CRecordingSender::Send(HWND target, DWORD code, std::string_view bytes) {
  {
    std::lock_guard lock(m_mutex);
    m_reports.push_back({target, code, std::string(bytes)});
  }
  m_arrived.notify_all();
}

std::vector<SentReport> CRecordingSender::Reports() {
  std::lock_guard lock(m_mutex);
  return m_reports;
}

bool CRecordingSender::WaitUntil(DWORD code, const std::function<bool(const std::string&)>& check, SentReport* found,
                                 std::chrono::milliseconds patience) {
  std::unique_lock lock(m_mutex);
  return m_arrived.wait_for(lock, patience, [&] {
    for (const SentReport& report : m_reports) {
      if (report.code == code && check(report.bytes)) {
        if (found) {
          *found = report;
        }
        return true;
      }
    }
    return false;
  });
}

bool CRecordingSender::WaitFor(DWORD code, const std::string& part, SentReport* found,
                               std::chrono::milliseconds patience) {
  return WaitUntil(
      code, [&](const std::string& bytes) { return bytes.find(part) != std::string::npos; }, found, patience);
}

std::vector<int16_t> SpeechLikeTone(size_t samples) {
  std::vector<int16_t> out(samples);
  for (size_t i = 0; i < samples; ++i) {
    double t = static_cast<double>(i) / 8000.0;
    double voice = std::sin(2 * M_PI * 140 * t) + 0.6 * std::sin(2 * M_PI * 280 * t) +
                   0.4 * std::sin(2 * M_PI * 700 * t) + 0.25 * std::sin(2 * M_PI * 1200 * t);
    double syllables = 0.55 + 0.45 * std::sin(2 * M_PI * 3 * t);
    out[i] = static_cast<int16_t>(4000 * voice * syllables);
  }
  return out;
}

std::vector<int16_t> Noise(size_t samples, int amplitude, uint32_t seed) {
  std::vector<int16_t> out(samples);
  uint32_t state = seed;
  for (auto& sample : out) {
    state = state * 1664525u + 1013904223u;
    sample = static_cast<int16_t>(static_cast<int>((state >> 16) % (2 * amplitude + 1)) - amplitude);
  }
  return out;
}

ZVLineWin::ZVLineBuffer BlockOf(const std::vector<int16_t>& samples, size_t blockIndex) {
  ZVLineWin::ZVLineBuffer block(320, 0);
  size_t first = blockIndex * 160;
  if (first < samples.size()) {
    size_t count = std::min<size_t>(160, samples.size() - first);
    std::memcpy(block.data(), samples.data() + first, count * 2);
  }
  return block;
}

std::vector<int16_t> SamplesOf(const std::vector<uint8_t>& pcm) {
  std::vector<int16_t> samples(pcm.size() / 2);
  std::memcpy(samples.data(), pcm.data(), samples.size() * 2);
  return samples;
}

double Energy(const std::vector<int16_t>& samples, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to && i < samples.size(); ++i) {
    sum += static_cast<double>(samples[i]) * samples[i];
  }
  return sum;
}

double BestCorrelation(const std::vector<int16_t>& a, const std::vector<int16_t>& b, size_t maxLag) {
  double best = -1;
  for (size_t lag = 0; lag <= maxLag; ++lag) {
    double ab = 0;
    double aa = 0;
    double bb = 0;
    for (size_t i = 0; i + lag < b.size() && i < a.size(); ++i) {
      ab += static_cast<double>(a[i]) * b[i + lag];
      aa += static_cast<double>(a[i]) * a[i];
      bb += static_cast<double>(b[i + lag]) * b[i + lag];
    }
    if (aa > 0 && bb > 0) {
      best = std::max(best, ab / std::sqrt(aa * bb));
    }
  }
  return best;
}

}  // namespace orva::test
