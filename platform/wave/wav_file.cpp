#include "platform/wave/wav_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace orva::wave {

namespace {

void PutLe(uint8_t* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    at[i] = static_cast<uint8_t>(value >> (8 * i));
  }
}

uint32_t GetLe(const uint8_t* at, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    value |= static_cast<uint32_t>(at[i]) << (8 * i);
  }
  return value;
}

}  // namespace

std::array<uint8_t, 44> MakeWavHeader(const WavFormat& format, uint32_t dataSize) {
  std::array<uint8_t, 44> header{};
  uint8_t* h = header.data();
  std::memcpy(h, "RIFF", 4);
  PutLe(h + 4, dataSize + 36, 4);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  PutLe(h + 16, 16, 4);
  PutLe(h + 20, 1, 2);
  PutLe(h + 22, format.channels, 2);
  PutLe(h + 24, format.rate, 4);
  PutLe(h + 28, format.bits / 8 * format.channels * format.rate, 4);
  PutLe(h + 32, format.channels * format.bits / 8, 2);
  PutLe(h + 34, format.bits, 2);
  std::memcpy(h + 36, "data", 4);
  PutLe(h + 40, dataSize, 4);
  return header;
}

bool ReadWavFile(const std::filesystem::path& path, WavContent* content, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    *error = "not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t size = GetLe(&bytes[at + 4], 4);
    size_t body = at + 8;
    size_t available = bytes.size() - body;
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16 && available >= 16) {
      if (GetLe(&bytes[body], 2) != 1) {
        *error = "not PCM";
        return false;
      }
      content->format.channels = static_cast<uint16_t>(GetLe(&bytes[body + 2], 2));
      content->format.rate = GetLe(&bytes[body + 4], 4);
      content->format.bits = static_cast<uint16_t>(GetLe(&bytes[body + 14], 2));
      haveFormat = true;
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      if (!haveFormat) {
        *error = "data before format";
        return false;
      }
      // A writer that was ended abruptly may leave a size larger than the file.
      size_t take = std::min<size_t>(size, available);
      content->pcm.assign(bytes.begin() + static_cast<long>(body), bytes.begin() + static_cast<long>(body + take));
      return true;
    }
    at = body + size + (size & 1);
  }
  *error = "no data chunk";
  return false;
}

bool WriteWavFile(const std::filesystem::path& path, const WavContent& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  auto header = MakeWavHeader(content.format, static_cast<uint32_t>(content.pcm.size()));
  out.write(reinterpret_cast<const char*>(header.data()), header.size());
  out.write(reinterpret_cast<const char*>(content.pcm.data()), static_cast<std::streamsize>(content.pcm.size()));
  return static_cast<bool>(out);
}

CWavAppender::CWavAppender(const std::filesystem::path& path, const WavFormat& format)
    : m_file(std::fopen(path.c_str(), "wb")), m_format(format) {
  if (m_file) {
    auto header = MakeWavHeader(m_format, 0);
    std::fwrite(header.data(), 1, header.size(), m_file);
    std::fflush(m_file);
  }
}

CWavAppender::~CWavAppender() {
  if (m_file) {
    std::fclose(m_file);
  }
}

void CWavAppender::Append(const uint8_t* pcm, size_t bytes) {
  if (!m_file) {
    return;
  }
  std::fseek(m_file, 0, SEEK_END);
  std::fwrite(pcm, 1, bytes, m_file);
  m_dataSize += static_cast<uint32_t>(bytes);
  auto header = MakeWavHeader(m_format, m_dataSize);
  std::fseek(m_file, 0, SEEK_SET);
  std::fwrite(header.data(), 1, header.size(), m_file);
  std::fflush(m_file);
}

}  // namespace orva::wave
