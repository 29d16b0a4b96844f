// The canonical 44-byte PCM WAV layout, read and written.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace orva::wave {

struct WavFormat {
  uint16_t channels = 1;
  uint16_t bits = 16;
  uint32_t rate = 8000;
};

// "RIFF", data size + 36, "WAVE", "fmt ", 16, PCM, channels, rate, bytes per
// second, block align, bits, "data", data size; all little-endian.
std::array<uint8_t, 44> MakeWavHeader(const WavFormat& format, uint32_t dataSize);

struct WavContent {
  WavFormat format;
  std::vector<uint8_t> pcm;
};

// Reads a PCM WAV file (any chunk order); false with a reason when it is not one.
bool ReadWavFile(const std::filesystem::path& path, WavContent* content, std::string* error);
bool WriteWavFile(const std::filesystem::path& path, const WavContent& content);

// Appends PCM to a WAV file and keeps its size fields right after every append,
// so the file is valid even when the writer's process is ended abruptly.
class CWavAppender {
 public:
  CWavAppender(const std::filesystem::path& path, const WavFormat& format);
  ~CWavAppender();
  CWavAppender(const CWavAppender&) = delete;
  CWavAppender& operator=(const CWavAppender&) = delete;

  bool IsOpen() const { return m_file != nullptr; }
  void Append(const uint8_t* pcm, size_t bytes);

 private:
  std::FILE* m_file = nullptr;
  WavFormat m_format;
  uint32_t m_dataSize = 0;
};

}  // namespace orva::wave
