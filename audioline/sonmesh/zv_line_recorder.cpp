/*
 * Writes queued blocks to a WAV file whose header is written twice at offset 0, first with size 0
 * to reserve the room, then with the bytes counted.
 */
#include "audioline/sonmesh/zv_line_recorder.h"

#include "platform/wave/wav_file.h"

namespace ZVLineWin {

CZVLineRecorder::CZVLineRecorder(std::filesystem::path path) : CSonmeshOutBase(kLineFormat), m_path(std::move(path)) {}

CZVLineRecorder::~CZVLineRecorder() { Close(); }

bool CZVLineRecorder::Open() {
  if (!m_file) {
    m_file = std::fopen(m_path.c_str(), "wb");
    m_total = 0;
    if (m_file) {
      WriteHeader(0);
    }
  }
  return m_file != nullptr;
}

bool CZVLineRecorder::Close() {
  // Comes before m_total is read, because the queue thread adds to it until it stops.
  Stop();
  if (m_file) {
    WriteHeader(m_total);
    std::fclose(m_file);
    m_file = nullptr;
    m_total = 0;
  }
  return true;
}

void CZVLineRecorder::Write(ZVLineBuffer block) {
  if (!m_file) {
    return;
  }
  std::fseek(m_file, 0, SEEK_END);
  // With an item size of 1 fwrite returns bytes, so a short write adds only what was accepted.
  m_total += static_cast<uint32_t>(std::fwrite(block.data(), 1, block.size(), m_file));
}

void CZVLineRecorder::WriteHeader(uint32_t dataSize) {
  const ZVLineFormat& format = GetFormat();
  auto header = orva::wave::MakeWavHeader({format.channels, format.bits, format.rate}, dataSize);
  std::fseek(m_file, 0, SEEK_SET);
  std::fwrite(header.data(), 1, header.size(), m_file);
}

}  // namespace ZVLineWin
