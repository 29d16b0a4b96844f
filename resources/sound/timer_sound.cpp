// Writes the classroom timer's sound: a short beep in the first second (one is
// played for each of the last five seconds of a countdown) and the alarm from
// 5000 ms to 6000 ms, as 16-bit mono PCM at 22050 Hz.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/wave/wav_file.h"

namespace {

constexpr uint32_t kRate = 22050;

// A tone of that frequency from `from` ms for `length` ms, faded in and out.
void AddTone(std::vector<uint8_t>& pcm, double frequency, int from, int length, double volume) {
  const size_t first = static_cast<size_t>(from) * kRate / 1000;
  const size_t count = static_cast<size_t>(length) * kRate / 1000;
  const size_t fade = kRate / 200;
  for (size_t i = 0; i < count; ++i) {
    const double edge = std::min({1.0, double(i) / double(fade), double(count - i) / double(fade)});
    const double value = volume * edge * std::sin(2 * std::numbers::pi * frequency * double(i) / kRate);
    const auto sample = static_cast<int16_t>(value * 32767);
    pcm[2 * (first + i)] = static_cast<uint8_t>(sample & 0xFF);
    pcm[2 * (first + i) + 1] = static_cast<uint8_t>((sample >> 8) & 0xFF);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.wav>\n", argv[0]);
    return 2;
  }
  orva::wave::WavContent content;
  content.format = {1, 16, kRate};
  content.pcm.assign(static_cast<size_t>(7) * kRate * 2, 0);
  AddTone(content.pcm, 880.0, 0, 180, 0.6);
  for (int step = 0; step < 4; ++step) AddTone(content.pcm, step % 2 == 0 ? 988.0 : 784.0, 5000 + 250 * step, 220, 0.7);
  return orva::wave::WriteWavFile(argv[1], content) ? 0 : 1;
}
